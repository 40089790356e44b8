#pragma once

#include "data/ItemData.h"

// A consumable or material item.
struct PropItemData : ItemData {};
