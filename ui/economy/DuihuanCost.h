#pragma once

#include <string>

#include "data/DuihuanData.h"

// What one offer costs, as its cells show it: the paid item's name and count, then the money;
// either part left out when the offer does not ask for it.
std::string DuihuanCostText(const DuihuanData& duihuan);
