/*
 * Works out page counts and the page label.
 */
#include "ui/common/Paging.h"

#include <algorithm>

namespace Paging {

int TotalPages(size_t count, int cellsPerPage) {
  if (cellsPerPage <= 0) return 1;
  const size_t per = static_cast<size_t>(cellsPerPage);
  // Rounds up: 17 items at 16 a page give (17 + 15) / 16 = 2.
  return std::max(1, static_cast<int>((count + per - 1) / per));
}

std::string PageText(int currentPage, int totalPage) {
  return std::to_string(currentPage) + " / " + std::to_string(totalPage);
}

}  // namespace Paging
