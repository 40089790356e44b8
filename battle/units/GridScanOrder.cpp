/*
 * Serves nearest-first cell offsets from a cache of tables, each built on first request. SetLimits
 * must run before Offsets, as there are no tables until then.
 */
#include "battle/units/GridScanOrder.h"

#include <algorithm>
#include <cstdlib>

void GridScanOrder::SetLimits(int maxHalfX, int maxHalfY) {
  // Offset stores int8_t, so a half-size cannot pass 127.
  _maxHalfX = std::clamp(maxHalfX, 0, 127);
  _maxHalfY = std::clamp(maxHalfY, 0, 127);
  _tables.assign(static_cast<size_t>((_maxHalfX + 1) * (_maxHalfY + 1)), {});
}

const std::vector<GridScanOrder::Offset>& GridScanOrder::Offsets(int halfX, int halfY) {
  halfX = std::clamp(halfX, 0, _maxHalfX);
  halfY = std::clamp(halfY, 0, _maxHalfY);
  // With limits 3 and 2 there are 12 tables, and (1, 2) lands on 1 * 3 + 2 = 5.
  std::vector<Offset>& table = _tables[static_cast<size_t>(halfX * (_maxHalfY + 1) + halfY)];
  // Even Build(0, 0) yields the centre cell, so empty means not built yet.
  if (table.empty()) table = Build(halfX, halfY);
  return table;
}

std::vector<GridScanOrder::Offset> GridScanOrder::Build(int halfX, int halfY) {
  std::vector<Offset> offsets;
  offsets.reserve(static_cast<size_t>((2 * halfX + 1) * (2 * halfY + 1)));
  for (int i = -halfX; i <= halfX; ++i) {
    for (int j = -halfY; j <= halfY; ++j) offsets.push_back({static_cast<int8_t>(i), static_cast<int8_t>(j)});
  }
  std::stable_sort(offsets.begin(), offsets.end(), [](Offset a, Offset b) {
    return std::abs(a.dx) + std::abs(a.dy) < std::abs(b.dx) + std::abs(b.dy);
  });
  return offsets;
}
