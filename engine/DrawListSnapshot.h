#pragma once

#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace engine {

// A copy of what a drawn list showed, to tell whether a later list would draw the very same
// pixels: every item's placement, colour and fill, and by value what its pointers name (widgets
// change their picture and text in place). Taking one reuses its storage, so a back end can keep
// one every frame without allocating once it has held its largest frame.
class DrawListSnapshot {
 public:
  // Whether the list draws exactly what the snapshot holds (never, before one is taken).
  bool Matches(const DrawList& list) const;
  void Take(const DrawList& list);
  // Forgets the frame: the next list does not match (the screen must be drawn again).
  void Clear();

 private:
  struct TextLook {
    std::string text;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;
    bool richText = false;
    std::string gradientPreset;
  };
  struct Entry {
    DrawItem item;  // its pointers are not read: sprite and text below hold what they named
    bool hasSprite = false;
    Sprite sprite;
    TextLook text;
  };

  static bool SameItem(const Entry& entry, const DrawItem& item);

  std::vector<Entry> entries_;  // the first count_ are the snapshot; the rest keep their storage
  size_t count_ = 0;
  bool taken_ = false;
};

}  // namespace engine
