/*
 * Spreads one page of a list over a fixed set of cells, clearing the cells left over.
 */
#include "ui/common/ItemPage.h"

namespace ItemPage {

void Show(const std::vector<engine::Ref<ItemItem>>& cells, const std::vector<std::shared_ptr<Item>>& items,
          int perPage, int page, ItemClickType clickType) {
  for (size_t i = 0; i < static_cast<size_t>(perPage) && i < cells.size(); ++i) {
    // With 16 a page, page 2 starts at entry 16 and its last cell takes entry 31.
    const size_t entry = i + static_cast<size_t>(perPage) * static_cast<size_t>(page - 1);
    if (entry < items.size()) {
      cells[i]->Show(items[entry], clickType);
    } else {
      cells[i]->Show(nullptr, ItemClickType::None);
    }
  }
}

}  // namespace ItemPage
