/*
 * Checks the layout fault finder itself on hand-made widget trees, where each fault can be worked
 * out from the numbers. A case builds its widgets under an empty full-screen window, Faults()
 * turns what the finder reports into short lines, and the whole list is compared in order, so an
 * extra fault fails as surely as a missing one. A second test tries the path patterns and
 * allowances on plain data, with no engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "support/LayoutCheck.h"

namespace {

using Kind = LayoutFault::Kind;
using engine::Ref;
using engine::Vector2;

// Small widget trees on a 1080 x 1920 canvas, measured by the approximate measurer (a Chinese
// glyph is the font size wide, a line 1.2 times it high).
class LayoutFaultsTest : public ::testing::Test {
 protected:
  LayoutFaultsTest() {
    engine::Screen::SetSize(1080, 1920);
    canvas_ = engine::GameObject::Create("Canvas");
    canvas_->AddComponent<engine::RectTransform>();
    canvas_->AddComponent<engine::Canvas>();
    window_ = Box("Window", {0, 0}, {1080, 1920}, canvas_, false);
  }

  // A widget centred at `centre` (from the parent's centre); with a picture unless `bare`.
  static Ref<engine::GameObject> Box(const char* name, Vector2 centre, Vector2 size,
                                     Ref<engine::GameObject> parent, bool picture = true) {
    Ref<engine::GameObject> object = engine::GameObject::Create(name, parent);
    auto rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(centre);
    rect->SetSizeDelta(size);
    if (picture) object->AddComponent<engine::Image>();
    return object;
  }
  static Ref<engine::GameObject> Button(const char* name, Vector2 centre, Vector2 size,
                                        Ref<engine::GameObject> parent) {
    Ref<engine::GameObject> object = Box(name, centre, size, parent);
    object->AddComponent<engine::Button>();
    return object;
  }
  static Ref<engine::GameObject> Label(const char* name, const char* text, Vector2 centre, Vector2 size,
                                       Ref<engine::GameObject> parent, bool wrap = false) {
    Ref<engine::GameObject> object = Box(name, centre, size, parent, false);
    auto label = object->AddComponent<engine::Text>();
    label->SetText(text);
    // At size 40 a line is 48 high and a Chinese glyph 40 wide: 侠客 takes 80 and fits a box 100
    // wide, 柳如烟 takes 120 and does not.
    label->SetFontSize(40);
    label->SetWrap(wrap);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    return object;
  }

  // A row that scrolls sideways in a 600 x 200 viewport, with a 200 x 160 cell centred at each x.
  static void Row(std::initializer_list<float> cellCentres, Ref<engine::GameObject> parent) {
    auto scroll = Box("ScrollView", {0, 0}, {600, 200}, parent, false);
    auto rect = scroll->AddComponent<engine::ScrollRect>();
    rect->SetHorizontal(true);
    rect->SetVertical(false);
    auto viewport = Box("Viewport", {0, 0}, {600, 200}, scroll);
    viewport->AddComponent<engine::Mask>();
    auto content = Box("Content", {0, 0}, {600, 200}, viewport, false);
    // A row holds at most four cells. The names follow the order of the arguments, not of the
    // places: in {-190, 30, 250, -370} the leftmost cell is Cell3.
    const char* names[] = {"Cell0", "Cell1", "Cell2", "Cell3"};
    int index = 0;
    for (float x : cellCentres) Box(names[index++], {x, 0}, {200, 160}, content);
  }

  std::vector<std::string> Faults() {
    std::vector<std::string> lines;
    // The last step of each path is kept: a covered Canvas/Window/Name with Canvas/Window/Lock as
    // the other gives "covered Name / Lock". For a path without a slash rfind returns npos, and
    // adding 1 wraps to 0, so it is kept whole.
    for (const LayoutFault& fault : FindLayoutFaults(*window_)) {
      std::string line =
          std::string(KindName(fault.kind)) + " " + fault.path.substr(fault.path.rfind('/') + 1);
      if (!fault.other.empty()) line += " / " + fault.other.substr(fault.other.rfind('/') + 1);
      lines.push_back(line);
    }
    return lines;
  }

  // Declared first and so destroyed last, after the two references to its objects are gone.
  engine::Engine engine_;
  Ref<engine::GameObject> canvas_;
  Ref<engine::GameObject> window_;
};

struct Case {
  const char* name;
  std::function<void(Ref<engine::GameObject>)> build;
  std::vector<std::string> faults;
};

TEST_F(LayoutFaultsTest, FindsWhatAPlayerWouldSeeWrongAndNothingElse) {
  const Case cases[] = {
      {"a label that fits",
       [](Ref<engine::GameObject> w) {
         Label("Name", "侠客", {0, 0}, {100, 60}, w);
       },
       {}},
      {"a label wider than its box",
       [](Ref<engine::GameObject> w) {
         Label("Name", "柳如烟", {0, 0}, {100, 60}, w);
       },
       {"text leaves its rectangle Name"}},
      {"a wrapped label with the room for its lines",
       [](Ref<engine::GameObject> w) {
         // Three glyphs to a line of 120 make two lines, 96 high in a box of 100; the next case
         // offers only 60.
         Label("Desc", "柳如烟的信物", {0, 0}, {120, 100}, w, true);
       },
       {}},
      {"a wrapped label without it",
       [](Ref<engine::GameObject> w) {
         Label("Desc", "柳如烟的信物", {0, 0}, {120, 60}, w, true);
       },
       {"text leaves its rectangle Desc"}},
      {"a badge drawn over a label",
       [](Ref<engine::GameObject> w) {
         // The text spans x -80 to 80 and the lock 60 to 100, and the later sibling is drawn on
         // top.
         Label("Name", "基地生命", {0, 0}, {200, 60}, w);
         Box("Lock", {80, 10}, {40, 40}, w);
       },
       {"covered Name / Lock"}},
      {"a background drawn under a label",
       [](Ref<engine::GameObject> w) {
         Box("Plate", {0, 0}, {200, 60}, w);
         Label("Name", "基地", {0, 0}, {200, 60}, w);
       },
       {}},
      {"a button's own label and badge",
       [](Ref<engine::GameObject> w) {
         auto button = Button("Btn", {0, 0}, {220, 120}, w);
         Label("Text", "招募", {0, 0}, {220, 120}, button);
         Box("Lock", {92, 42}, {36, 36}, button);
       },
       {}},
      {"a cost running under a button",
       [](Ref<engine::GameObject> w) {
         // The text ends at x 120 and the button starts at 90, so the last 30 are hidden.
         Label("Desc", "柳如烟的信物", {0, 0}, {300, 60}, w);
         Button("Btn", {140, 0}, {100, 60}, w);
       },
       {"covered Desc / Btn"}},
      {"a pop-up's backdrop under its panel",
       [](Ref<engine::GameObject> w) {
         Button("Backdrop", {0, 0}, {1080, 1920}, w);
         Box("Panel", {0, 0}, {800, 800}, w);
       },
       {}},
      {"a level across the portrait's border",
       [](Ref<engine::GameObject> w) {
         Box("Portrait", {0, 0}, {200, 200}, w);
         Label("Level", "Lv:2", {0, 100}, {120, 50}, w);
       },
       {"across an edge Level / Portrait"}},
      {"a badge's text on its plate over the portrait's corner",
       [](Ref<engine::GameObject> w) {
         Box("Portrait", {0, 0}, {200, 200}, w);
         // The plate itself crosses the portrait's corner, but its text lies whole on the plate,
         // so nothing is reported.
         auto badge = Box("Badge", {-100, 100}, {56, 56}, w);
         Label("Text", "拳", {0, 0}, {56, 56}, badge);
       },
       {}},
      {"a close button over the title bar",
       [](Ref<engine::GameObject> w) {
         Box("Title", {0, 0}, {900, 110}, w);
         // The title ends at x 450 while the button runs from 392 to 488, so it straddles that
         // edge.
         Button("Close", {440, 0}, {96, 96}, w);
       },
       {"across an edge Close / Title"}},
      {"an arrow touching a button",
       [](Ref<engine::GameObject> w) {
         Button("PointAd", {0, 0}, {260, 64}, w);
         // Both edges lie at x 130: no overlap, but no gap either.
         Button("RightArrow", {165, 0}, {70, 110}, w);
       },
       {"crowded PointAd / RightArrow"}},
      {"a help button touching its description",
       [](Ref<engine::GameObject> w) {
         Button("Help", {0, 0}, {44, 44}, w);
         // The button ends at y -22 and the label's box starts at -25: a gap of 3 is still too
         // small, while the 20 between the buttons of the next case is enough.
         Label("Content", "寻常的铁制拳套", {0, -50}, {300, 50}, w);
       },
       {"crowded Help / Content"}},
      {"buttons with room between them",
       [](Ref<engine::GameObject> w) {
         Button("Left", {-70, 0}, {120, 60}, w);
         Button("Right", {70, 0}, {120, 60}, w);
       },
       {}},
      {"a button past the screen's edge",
       [](Ref<engine::GameObject> w) {
         Button("Btn", {520, 0}, {100, 60}, w);
       },
       {"outside the screen Btn"}},
      {"a button scrolled out of its viewport",
       [](Ref<engine::GameObject> w) {
         auto viewport = Box("Viewport", {0, 0}, {600, 300}, w);
         viewport->AddComponent<engine::Mask>();
         // The cell also lies past the screen's edge (y 1150 against 960), yet its viewport's mask
         // hides it there, so it is no fault.
         Button("Cell", {0, 1200}, {200, 100}, viewport);
       },
       {}},
      {"a row that scrolls, half of its next cell in view",
       [](Ref<engine::GameObject> w) {
         // The viewport ends at x 300: the cell at 300 shows 100 of its 200, and the one at 520
         // nothing.
         Row({-190, 30, 300, 520}, w);
       },
       {}},
      {"a row that scrolls, a sliver of its next cell in view",
       [](Ref<engine::GameObject> w) {
         // The cell at 380 begins at 280 and so shows 20 of its 200; the one at 250 shows 150 and
         // passes.
         Row({-190, 30, 250, 380}, w);
       },
       {"cut to a sliver Cell3 / Viewport"}},
      {"a row that scrolls, a sliver of a cell at its start",
       [](Ref<engine::GameObject> w) {
         Row({-190, 30, 250, -370}, w);
       },
       {"cut to a sliver Cell3 / Viewport"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Goes from the last child down, so the indices still to come stay valid as children go. They
    // are removed at once, or the old widgets could still be there for the next build.
    for (int i = window_->childCount(); i-- > 0;) engine::DestroyImmediate(window_->GetChild(i));
    c.build(window_);
    EXPECT_EQ(Faults(), c.faults);
  }
}

TEST(LayoutAllowanceTest, PatternsMatchRunsOfAnyCharacters) {
  // The leading star runs across slashes, here over Canvas/Main/ItemWindow/Content.
  EXPECT_TRUE(MatchesPattern("*/NavBox/Nav*", "Canvas/Main/ItemWindow/Content/NavBox/NavEquip"));
  EXPECT_FALSE(MatchesPattern("*/NavBox/Nav*", "Canvas/Main/ItemWindow/Content/Nav"));
  EXPECT_TRUE(MatchesPattern("", ""));
  EXPECT_FALSE(MatchesPattern("", "Canvas"));

  // An allowance holds when the kind and both paths match; the two refusals below each break one
  // of these.
  const LayoutAllowance tabs{Kind::Crowded, "*/Nav*", "*/Nav*", "tabs"};
  EXPECT_TRUE(Allows(tabs, {Kind::Crowded, "A/Nav1", "A/Nav2", ""}));
  EXPECT_FALSE(Allows(tabs, {Kind::Covered, "A/Nav1", "A/Nav2", ""}));
  EXPECT_FALSE(Allows(tabs, {Kind::Crowded, "A/Nav1", "A/Btn", ""}));
}

}  // namespace
