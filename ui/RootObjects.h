#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Ref.h"

// The first active root object of that name (the canvas, the event system), or null.
engine::Ref<engine::GameObject> FindRootObject(std::string_view name);
