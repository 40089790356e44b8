#pragma once

#include <cstdint>
#include <vector>

// Cell offsets of a (2nx + 1) x (2ny + 1) rectangle ordered by Manhattan distance from its centre;
// cells at equal distance keep the order column outer, row inner, both ascending. Each table is
// built once, on first use, so a nearest-first scan costs no sort and no allocation afterwards.
class GridScanOrder {
 public:
  struct Offset {
    int8_t dx;
    int8_t dy;
  };

  // Half-sizes are clamped to [0, maxHalfX] and [0, maxHalfY].
  void SetLimits(int maxHalfX, int maxHalfY);
  const std::vector<Offset>& Offsets(int halfX, int halfY);
  int MaxHalfX() const { return _maxHalfX; }
  int MaxHalfY() const { return _maxHalfY; }

 private:
  static std::vector<Offset> Build(int halfX, int halfY);

  int _maxHalfX = 0;
  int _maxHalfY = 0;
  // By halfX * (maxHalfY + 1) + halfY; empty until first asked.
  std::vector<std::vector<Offset>> _tables;
};
