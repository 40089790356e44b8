#include "support/LayoutCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <utility>

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/TextMeasurer.h"
#include "engine/Toggle.h"
#include "engine/WidgetTree.h"

namespace {

// Half a pixel either way is rounding, not a fault.
constexpr float kSlack = 0.5f;
// Overlaps thinner than this are edges that touch.
constexpr float kMinOverlap = 1.0f;
// The least room between two tap targets.
constexpr float kMinGap = 8.0f;
// The least part of a cell that a scroll view's edge may leave in view: less reads as a layout
// fault, not as the next cell of a row that scrolls.
constexpr float kMinPeek = 0.4f;

engine::Rect Intersect(engine::Rect a, engine::Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool IsEmpty(engine::Rect rect) {
  return rect.width < kMinOverlap || rect.height < kMinOverlap;
}

bool Contains(engine::Rect outer, engine::Rect inner) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

bool IsUnder(const engine::GameObject& object, const engine::GameObject& ancestor) {
  for (const engine::GameObject* at = &object; at; at = at->parent().get()) {
    if (at == &ancestor) return true;
  }
  return false;
}

bool IsInteractive(const engine::GameObject& object) {
  return object.GetComponent<engine::Button>() || object.GetComponent<engine::Toggle>() ||
         object.GetComponent<engine::InputField>();
}

const engine::GameObject* MaskAbove(const engine::GameObject& object) {
  for (const engine::GameObject* at = object.parent().get(); at; at = at->parent().get()) {
    if (at->GetComponent<engine::Mask>()) return at;
  }
  return nullptr;
}

// Where the laid-out text sits in its rectangle (local space), as the drawing back ends align it.
engine::Rect LaidOutBox(const engine::Text& text, engine::Rect rect) {
  engine::Vector2 size =
      engine::CurrentTextMeasurer().Measure(text.plainText(), text.fontSize(), text.wrap() ? rect.width : 0);
  int anchor = static_cast<int>(text.alignment());
  float column = static_cast<float>(anchor % 3) / 2;  // 0 left, 0.5 centre, 1 right
  float row = static_cast<float>(anchor / 3) / 2;     // 0 upper, 0.5 middle, 1 lower
  float x = rect.x + (rect.width - size.x) * column;
  float top = rect.yMax() - (rect.height - size.y) * row;
  return {x, top - size.y, size.x, size.y};
}

engine::Rect Screen() {
  return {0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

std::string Size(engine::Vector2 size) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.0f x %.0f", size.x, size.y);
  return buffer;
}

// One drawn widget of the tree, with the screen area it shows and what it is to the check.
struct Widget {
  const engine::GameObject* object;
  engine::Rect shown;  // its drawn extent on screen, cut to its masks
  bool subject;        // a text or an interactive widget, whose cover is a fault
  bool covers;         // draws something visible or takes taps
  bool text;           // a written text
  bool interactive;    // a button, toggle or input field
  bool picture;        // a visible image: a picture or a box of colour
};

Widget Describe(const engine::WidgetEntry& entry) {
  const engine::GameObject& object = entry.graphic->owner();
  Widget widget{&object, {}, false, false, false, false, false};
  engine::Rect extent = entry.screenRect;
  const bool visible = entry.graphic->color().a > 0.01f;
  if (entry.graphic->kind() == engine::Component::Kind::Text) {
    const auto& text = static_cast<const engine::Text&>(*entry.graphic);
    const bool written = !text.plainText().empty();
    if (written)
      extent = engine::RectTransform::ScreenBounds(entry.toScreen, LaidOutBox(text, entry.localRect));
    widget.subject = written && visible;
    widget.covers = written && visible;
    widget.text = written && visible;
  } else {
    widget.covers = visible || entry.graphic->raycastTarget();
    widget.picture = visible;
  }
  // A tap catcher over the whole screen, a pop-up's backdrop, is meant to lie under everything.
  if (IsInteractive(object) && !Contains(entry.screenRect, Screen())) {
    widget.subject = true;
    widget.interactive = true;
  }
  widget.shown = Intersect(extent, entry.clip);
  return widget;
}

void CheckTextFits(const engine::WidgetEntry& entry, std::vector<LayoutFault>& faults) {
  if (entry.graphic->kind() != engine::Component::Kind::Text) return;
  const auto& text = static_cast<const engine::Text&>(*entry.graphic);
  if (text.plainText().empty()) return;
  engine::Rect box = LaidOutBox(text, entry.localRect);
  if (box.width <= entry.localRect.width + kSlack && box.height <= entry.localRect.height + kSlack) return;
  faults.push_back({LayoutFault::Kind::TextLeavesRect, text.owner().Path(), "",
                    "text \"" + text.plainText() + "\" lays out " + Size({box.width, box.height}) +
                        " in a rectangle of " + Size({entry.localRect.width, entry.localRect.height})});
}

void CheckOnScreen(const engine::GameObject& object, engine::Rect screenRect,
                   std::vector<LayoutFault>& faults) {
  const engine::GameObject* mask = MaskAbove(object);
  engine::Rect reach = mask ? mask->rectTransform()->ScreenRect() : screenRect;
  if (Contains(Screen(), reach)) return;
  faults.push_back({LayoutFault::Kind::OutsideScreen, object.Path(), "",
                    std::string(mask ? "its scroll viewport " : "") + "spans x " + std::to_string(reach.x) +
                        ".." + std::to_string(reach.xMax()) + ", y " + std::to_string(reach.y) + ".." +
                        std::to_string(reach.yMax())});
}

// The text or interactive widget at index is either inside each picture drawn before it or clear
// of it. Pictures under its own plate (the last one drawn before it that holds all of it) do not
// show there.
void CheckAcrossEdges(const std::vector<Widget>& widgets, size_t index, std::vector<LayoutFault>& faults) {
  const Widget& widget = widgets[index];
  size_t first = 0;
  for (size_t j = index; j-- > 0;) {
    if (widgets[j].picture && Contains(widgets[j].shown, widget.shown)) {
      first = j + 1;
      break;
    }
  }
  for (size_t j = first; j < index; ++j) {
    const Widget& picture = widgets[j];
    if (!picture.picture || picture.object == widget.object) continue;
    engine::Rect overlap = Intersect(widget.shown, picture.shown);
    if (IsEmpty(overlap)) continue;
    faults.push_back({LayoutFault::Kind::AcrossEdge, widget.object->Path(), picture.object->Path(),
                      "it spans " + Size({widget.shown.width, widget.shown.height}) + ", " +
                          Size({overlap.width, overlap.height}) + " of it over the picture"});
  }
}

// A tap target needs a gap between it and the next tap target or text, or they read as one.
void CheckGaps(const std::vector<Widget>& widgets, size_t index, std::vector<LayoutFault>& faults) {
  const Widget& widget = widgets[index];
  for (size_t j = 0; j < widgets.size(); ++j) {
    const Widget& other = widgets[j];
    if (j < index && other.interactive) continue;  // that pair was looked at from the other side
    if (!(other.interactive || other.text) || other.object == widget.object ||
        IsUnder(*other.object, *widget.object))
      continue;
    engine::Rect grown{widget.shown.x - kMinGap, widget.shown.y - kMinGap, widget.shown.width + 2 * kMinGap,
                       widget.shown.height + 2 * kMinGap};
    if (IsEmpty(Intersect(grown, other.shown)) || !IsEmpty(Intersect(widget.shown, other.shown))) continue;
    faults.push_back({LayoutFault::Kind::Crowded, widget.object->Path(), other.object->Path(),
                      "less than " + std::to_string(static_cast<int>(kMinGap)) + " px apart"});
  }
}

// The part of a span [from, to) that lies in [viewFrom, viewTo).
float ShownPart(float from, float to, float viewFrom, float viewTo) {
  return std::max(0.0f, std::min(to, viewTo) - std::max(from, viewFrom)) / (to - from);
}

// Each cell of a scroll view is whole in its viewport, out of it, or shows enough of itself to
// read as the next one along, in the direction it scrolls.
void CheckScrollCells(const engine::ScrollRect& scroll, std::vector<LayoutFault>& faults) {
  engine::Ref<engine::GameObject> content = scroll.content();
  engine::Ref<engine::GameObject> viewport = scroll.viewport();
  if (!content || !viewport || !content->activeInHierarchy()) return;
  const engine::Rect view = viewport->rectTransform()->ScreenRect();
  for (int i = 0; i < content->childCount(); ++i) {
    engine::Ref<engine::GameObject> cell = content->GetChild(i);
    if (!cell->activeInHierarchy()) continue;
    const engine::Rect rect = cell->rectTransform()->ScreenRect();
    if (IsEmpty(Intersect(rect, view)) || Contains(view, rect)) continue;
    float shown = 1;
    if (scroll.horizontal()) shown = std::min(shown, ShownPart(rect.x, rect.xMax(), view.x, view.xMax()));
    if (scroll.vertical()) shown = std::min(shown, ShownPart(rect.y, rect.yMax(), view.y, view.yMax()));
    if (shown >= kMinPeek) continue;
    faults.push_back({LayoutFault::Kind::CutCell, cell->Path(), viewport->Path(),
                      std::to_string(static_cast<int>(shown * 100)) + " % of it in view"});
  }
}

}  // namespace

const char* KindName(LayoutFault::Kind kind) {
  switch (kind) {
    case LayoutFault::Kind::TextLeavesRect:
      return "text leaves its rectangle";
    case LayoutFault::Kind::Covered:
      return "covered";
    case LayoutFault::Kind::AcrossEdge:
      return "across an edge";
    case LayoutFault::Kind::Crowded:
      return "crowded";
    case LayoutFault::Kind::OutsideScreen:
      return "outside the screen";
    case LayoutFault::Kind::CutCell:
      return "cut to a sliver";
  }
  return "";
}

std::string Describe(const LayoutFault& fault) {
  std::string line = std::string(KindName(fault.kind)) + ": " + fault.path;
  if (!fault.other.empty()) {
    const char* link = fault.kind == LayoutFault::Kind::Crowded   ? " next to "
                       : fault.kind == LayoutFault::Kind::CutCell ? " at the edge of "
                                                                  : " under ";
    line += link + fault.other;
  }
  if (!fault.detail.empty()) line += " (" + fault.detail + ")";
  return line;
}

std::vector<LayoutFault> FindLayoutFaults(const engine::GameObject& root) {
  std::vector<engine::WidgetEntry> entries;
  engine::CollectWidgets(entries);
  std::erase_if(entries,
                [&](const engine::WidgetEntry& entry) { return !IsUnder(entry.graphic->owner(), root); });

  std::vector<LayoutFault> faults;
  std::vector<Widget> widgets;
  std::set<const engine::GameObject*> placed;
  for (const engine::WidgetEntry& entry : entries) {
    CheckTextFits(entry, faults);
    const engine::GameObject& object = entry.graphic->owner();
    if (IsInteractive(object) && placed.insert(&object).second)
      CheckOnScreen(object, entry.screenRect, faults);
    widgets.push_back(Describe(entry));
  }

  for (const engine::Ref<engine::ScrollRect>& scroll : root.GetComponentsInChildren<engine::ScrollRect>())
    CheckScrollCells(*scroll, faults);

  std::set<std::pair<const engine::GameObject*, const engine::GameObject*>> reported;
  for (size_t i = 0; i < widgets.size(); ++i) {
    const Widget& below = widgets[i];
    if (!below.subject || IsEmpty(below.shown)) continue;
    for (size_t j = i + 1; j < widgets.size(); ++j) {
      const Widget& above = widgets[j];
      if (!above.covers || IsUnder(*above.object, *below.object)) continue;
      engine::Rect overlap = Intersect(below.shown, above.shown);
      if (IsEmpty(overlap) || !reported.insert({below.object, above.object}).second) continue;
      faults.push_back({LayoutFault::Kind::Covered, below.object->Path(), above.object->Path(),
                        "overlap " + Size({overlap.width, overlap.height})});
    }
    CheckAcrossEdges(widgets, i, faults);
    if (below.interactive) CheckGaps(widgets, i, faults);
  }
  return faults;
}

bool MatchesPattern(std::string_view pattern, std::string_view text) {
  if (pattern.empty()) return text.empty();
  if (pattern.front() == '*') {
    for (size_t skip = 0; skip <= text.size(); ++skip) {
      if (MatchesPattern(pattern.substr(1), text.substr(skip))) return true;
    }
    return false;
  }
  return !text.empty() && pattern.front() == text.front() &&
         MatchesPattern(pattern.substr(1), text.substr(1));
}

bool Allows(const LayoutAllowance& allowance, const LayoutFault& fault) {
  return allowance.kind == fault.kind && MatchesPattern(allowance.path, fault.path) &&
         MatchesPattern(allowance.other, fault.other);
}

std::vector<LayoutFault> Unexpected(std::vector<LayoutFault> faults) {
  std::erase_if(faults, [](const LayoutFault& fault) {
    return std::ranges::any_of(LayoutAllowances(),
                               [&](const LayoutAllowance& allowance) { return Allows(allowance, fault); });
  });
  return faults;
}

void ExpectNoLayoutFaults(const engine::GameObject& root, platform::DrawingBackend& drawing,
                          const std::string& name) {
  const std::filesystem::path picture =
      std::filesystem::path(GAME_BINARY_DIR) / "layout-check" / (name + ".png");
  std::filesystem::create_directories(picture.parent_path());
  drawing.WriteScreenshot(picture);
  for (const LayoutFault& fault : Unexpected(FindLayoutFaults(root)))
    ADD_FAILURE() << Describe(fault) << "; see " << picture;
}
