#pragma once

#include "core/prelude.h"
#include "engine/scene/ref.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace orvex {

// What scenery needs of the player's rig. In a scene without one, the main camera and its root stand in.
Ref<Camera> FindHeadCamera();
Ref<Object> FindRigRoot();

}  // namespace orvex
