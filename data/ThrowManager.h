#pragma once

#include <string_view>
#include <unordered_map>

#include "data/ThrowData.h"
#include "foundation/CsvReader.h"
#include "foundation/Singleton.h"

// The Throw table: projectile pictures and speeds.
class ThrowManager : public Singleton<ThrowManager> {
 public:
  // Loads "Datas/Throw"; false (and logged) on a malformed row, which leaves the manager empty.
  bool Init();
  bool InitFromText(std::string_view text);

  // Null for an unknown id.
  const ::ThrowData* ThrowData(int throwId) const;

 private:
  bool Load(CsvReader& reader);

  std::unordered_map<int, ::ThrowData> _throwDatas;
};
