/*
 * Prefers the live player for both lookups and falls back on the main camera; the root is null
 * when neither exists.
 */
#include "world/utility/rig_lookup.h"

#include "engine/render/components/camera.h"
#include "player/rig/player.h"

namespace orvex {

Ref<Camera> FindHeadCamera() { return Player::Instance ? Player::Instance->Camera() : Camera::Main(); }

Ref<Object> FindRigRoot() {
    if (Player::Instance) return Player::Instance->Owner();
    const Ref<Camera> head = Camera::Main();
    return head ? &head->Owner().Root() : nullptr;
}

}  // namespace orvex
