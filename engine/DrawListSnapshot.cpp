#include "engine/DrawListSnapshot.h"

namespace engine {
namespace {

bool SamePlacement(const DrawItem& a, const DrawItem& b) {
  return a.kind == b.kind && a.localRect == b.localRect && a.toScreen == b.toScreen && a.clip == b.clip &&
         a.color == b.color && a.filled == b.filled && a.fillMethod == b.fillMethod &&
         a.fillAmount == b.fillAmount;
}

}  // namespace

bool DrawListSnapshot::SameItem(const Entry& entry, const DrawItem& item) {
  if (!SamePlacement(entry.item, item)) return false;
  if (entry.hasSprite != (item.sprite != nullptr)) return false;
  if (item.sprite && entry.sprite != *item.sprite) return false;
  if (entry.item.kind != DrawItem::Kind::Text) return true;
  const TextLook& look = entry.text;
  const Text& text = *item.text;
  return look.fontSize == text.fontSize() && look.alignment == text.alignment() && look.wrap == text.wrap() &&
         look.richText == text.richText() && look.text == text.text() &&
         look.gradientPreset == text.gradientPreset();
}

bool DrawListSnapshot::Matches(const DrawList& list) const {
  if (!taken_ || list.items.size() != count_) return false;
  for (size_t i = 0; i < count_; ++i) {
    if (!SameItem(entries_[i], list.items[i])) return false;
  }
  return true;
}

void DrawListSnapshot::Take(const DrawList& list) {
  count_ = list.items.size();
  if (entries_.size() < count_) entries_.resize(count_);
  for (size_t i = 0; i < count_; ++i) {
    const DrawItem& item = list.items[i];
    Entry& entry = entries_[i];
    entry.item = item;
    entry.hasSprite = item.sprite != nullptr;
    if (item.sprite) {
      entry.sprite.name.assign(item.sprite->name);
      entry.sprite.size = item.sprite->size;
    }
    if (item.kind == DrawItem::Kind::Text) {
      const Text& text = *item.text;
      entry.text.text.assign(text.text());
      entry.text.fontSize = text.fontSize();
      entry.text.alignment = text.alignment();
      entry.text.wrap = text.wrap();
      entry.text.richText = text.richText();
      entry.text.gradientPreset.assign(text.gradientPreset());
    }
  }
  taken_ = true;
}

void DrawListSnapshot::Clear() {
  count_ = 0;
  taken_ = false;
}

}  // namespace engine
