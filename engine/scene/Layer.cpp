/*
 * Fixes a layer's size and takes the anchor out of its placement.
 */
#include "engine/scene/Layer.h"

namespace eng {

Layer::Layer() {
  setContentSize({640, 1096});
  setIgnoreAnchorPointForPosition(true);
}

}  // namespace eng
