#pragma once

#include <cstddef>
#include <memory>

#include "data/GameEnums.h"
#include "data/SkillDetail.h"
#include "foundation/CsvReader.h"

// Builds the detail record of a skill kind from its packed cell: fields at '#', level fields at '@',
// passive lists as Type$Value entries joined by '@'. A malformed cell fails the reader at that cell
// and gives null; a kind outside 0-11 gives null without failing.
std::unique_ptr<const SkillDetail> ReadSkillDetail(CsvReader& reader, SkillType kind, size_t cell);
