/*
 * Fills a detail panel from an item and fits its height to the text. Parts that were not found are
 * skipped, and without a text part the panel still gets the minimum content height.
 */
#include "ui/heroes/ItemDetailPanel.h"

#include <algorithm>

#include "data/ItemManager.h"
#include "engine/RectTransform.h"

void ItemDetailPanel::Show(const Item& item, const Layout& layout) const {
  const ItemManager& items = ItemManager::Instance();
  if (icon) icon->SetSprite(items.ItemIcon(item.itemId));
  if (name) name->SetText(items.ItemNameWithColor(item));
  if (lockIcon) lockIcon->SetActive(item.isLocked);
  float height = MinContentHeight;
  if (content) {
    content->SetText(items.ItemContent(item));
    engine::RectTransform* rect = content->owner().rectTransform();
    // The preferred height wraps at the width, so the width comes first.
    if (rect) rect->SetWidth(layout.contentWidth);
    height = std::max(content->preferredHeight(), MinContentHeight);
    if (rect) rect->SetSize({layout.contentWidth, height});
  }
  if (box) {
    if (engine::RectTransform* rect = box->rectTransform())
      rect->SetSize({layout.panelWidth, height + layout.extraHeight});
    box->SetActive(true);
  }
}
