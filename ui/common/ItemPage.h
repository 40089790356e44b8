#pragma once

#include <memory>
#include <vector>

#include "data/Item.h"
#include "engine/Ref.h"
#include "ui/common/ItemClickType.h"
#include "ui/common/ItemItem.h"

// A paged item list's cells: page (from 1) of items in the first perPage cells, each tap told as
// clickType; a cell past the last item shows empty.
namespace ItemPage {

void Show(const std::vector<engine::Ref<ItemItem>>& cells, const std::vector<std::shared_ptr<Item>>& items,
          int perPage, int page, ItemClickType clickType);

}  // namespace ItemPage
