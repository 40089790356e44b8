#include "engine/Graphic.h"

#include "engine/Properties.h"

namespace engine {

void Graphic::Configure(Properties& properties) {
  properties.Read("color", color_);
  properties.Read("raycastTarget", raycastTarget_);
}

}  // namespace engine
