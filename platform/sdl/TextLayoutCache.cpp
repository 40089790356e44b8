#include "platform/sdl/TextLayoutCache.h"

#include <algorithm>
#include <iterator>

namespace platform::sdl {
namespace {

constexpr uint64_t kForgetAfterFrames = 120;

}  // namespace

HorizontalAlign HorizontalOf(engine::TextAnchor anchor) {
  switch (static_cast<int>(anchor) % 3) {
    case 0:
      return HorizontalAlign::Left;
    case 1:
      return HorizontalAlign::Center;
    default:
      return HorizontalAlign::Right;
  }
}

VerticalAlign VerticalOf(engine::TextAnchor anchor) {
  switch (static_cast<int>(anchor) / 3) {
    case 0:
      return VerticalAlign::Top;
    case 1:
      return VerticalAlign::Middle;
    default:
      return VerticalAlign::Bottom;
  }
}

bool TextLayoutCache::MatchesButColour(const Entry& entry, const engine::Text& text, float width,
                                       float height) {
  return entry.fontSize == text.fontSize() && entry.width == width && entry.height == height &&
         entry.alignment == text.alignment() && entry.wrap == text.wrap() &&
         entry.richText == text.richText() && entry.text == text.text();
}

const LaidOutText& TextLayoutCache::Get(const engine::Text& text, float width, float height) {
  Entry& entry = entries_[&text];
  entry.lastUsed = frame_;
  if (entry.laidOut && MatchesButColour(entry, text, width, height)) {
    if (entry.color == text.color()) return entry.layout;
    // A fading number or label: recoloured in place, laid out once.
    if (entry.oneColour) {
      entry.color = text.color();
      for (PlacedGlyph& glyph : entry.layout.glyphs) glyph.color = entry.color;
      return entry.layout;
    }
  }
  entry.laidOut = true;
  entry.text = text.text();
  entry.fontSize = text.fontSize();
  entry.width = width;
  entry.height = height;
  entry.alignment = text.alignment();
  entry.wrap = text.wrap();
  entry.richText = text.richText();
  entry.color = text.color();
  TextBox box;
  box.width = width;
  box.height = height;
  box.fontSize = text.fontSize();
  box.horizontal = HorizontalOf(text.alignment());
  box.vertical = VerticalOf(text.alignment());
  box.wrap = text.wrap();
  const std::vector<engine::TextRun> runs = text.runs();
  entry.oneColour = std::all_of(runs.begin(), runs.end(),
                                [&entry](const engine::TextRun& run) { return run.color == entry.color; });
  entry.layout = LayOutText(runs, box, metrics_);
  return entry.layout;
}

void TextLayoutCache::EndFrame() {
  ++frame_;
  if (frame_ % kForgetAfterFrames != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    it = frame_ - it->second.lastUsed > kForgetAfterFrames ? entries_.erase(it) : std::next(it);
  }
}

}  // namespace platform::sdl
