#pragma once

#include <cstddef>
#include <string>

// Paged lists show max(1, ceil(count / cells)) pages and "current / total".
namespace Paging {

int TotalPages(size_t count, int cellsPerPage);
std::string PageText(int currentPage, int totalPage);

}  // namespace Paging
