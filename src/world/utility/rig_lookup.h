#pragma once

#include "core/prelude.h"
#include "engine/scene/ref.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace orvex {

// What scenery needs of the player's rig. Both are empty while there is none.
Ref<Camera> FindHeadCamera();
Ref<Object> FindRigRoot();

}  // namespace orvex
