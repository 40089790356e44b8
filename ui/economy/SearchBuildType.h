#pragma once

#include <cstdint>

// The expansion window's tabs: buildings that can be built, buildings already built.
enum class SearchBuildType : int32_t { Build = 0, Built = 1 };
