#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/Text.h"
#include "platform/sdl/TextLayout.h"

namespace platform::sdl {

// Box alignment of a text anchor.
HorizontalAlign HorizontalOf(engine::TextAnchor anchor);
VerticalAlign VerticalOf(engine::TextAnchor anchor);

// The laid-out form of each text widget, redone only when what it shows changes, so a screen that
// stands still lays nothing out and allocates nothing.
class TextLayoutCache {
 public:
  explicit TextLayoutCache(FontMetrics& metrics) : metrics_(metrics) {}

  // The layout of the widget in a box of its rectangle's size (design units).
  const LaidOutText& Get(const engine::Text& text, float width, float height);
  // Forgets the layouts of widgets not drawn for a while (call once a frame).
  void EndFrame();

 private:
  struct Entry {
    std::string text;
    int fontSize = 0;
    float width = 0;
    float height = 0;
    engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
    bool wrap = false;
    bool richText = false;
    engine::Color color;
    uint64_t lastUsed = 0;
    bool laidOut = false;
    // Every glyph has the widget's own colour (no colour tags), so a new colour needs no new layout.
    bool oneColour = false;
    LaidOutText layout;
  };
  // Everything but the widget's colour is what the entry was laid out for.
  static bool MatchesButColour(const Entry& entry, const engine::Text& text, float width, float height);

  FontMetrics& metrics_;
  std::unordered_map<const engine::Text*, Entry> entries_;
  uint64_t frame_ = 0;
};

}  // namespace platform::sdl
