/*
 * Waits frame by frame until a player exists, then gives its camera to the canvas and its laser
 * pointer's object to the raycaster, skipping whichever component is absent.
 */
#include "ui/kit/ui_canvas.h"

#include "engine/ui/canvas.h"
#include "player/pointer/hand_pointer.h"
#include "player/pointer/vr_graphic_raycaster.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(UICanvas) {}

Routine UICanvas::BindToPlayer() {
    while (!Player::Instance) co_await NextFrame();
    if (const auto canvas = GetComponent<Canvas>()) canvas->SetWorldCamera(Player::Instance->Camera());
    if (const auto raycaster = GetComponent<VRGraphicRaycaster>()) {
        raycaster->SetPointer(Player::Instance->m_laserPointer->Owner());
    }
}

}  // namespace orvex
