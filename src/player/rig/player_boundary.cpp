/*
 * Tracks whether the rig's body is inside a trigger volume and, on the crossing that the boundary
 * type names, blinks the view and moves the rig to the reset position. The tracking goes on while
 * the boundary is disabled, so that enabling it can replay the last crossing.
 */
#include "player/rig/player_boundary.h"

#include "engine/physics/collider.h"
#include "player/rig/player.h"
#include "player/rig/player_body.h"
#include "player/rig/screen_fade.h"

namespace orvex {

DESCRIBE_TYPE(PlayerBoundary) {
    FIELD(m_boundaryType);
    FIELD(m_blinkTime);
    FIELD(m_resetPosition);
    FIELD(m_validLayers);
    FIELD(m_enabled);
    OPERATION(SetBoundaryEnabled);
}

void PlayerBoundary::SetBoundaryEnabled(bool enabled) {
    const bool wasEnabled = std::exchange(m_enabled, enabled);
    if (!enabled || wasEnabled) return;
    // A current collider means the player is inside, a previous one alone that they have left. A
    // player who never entered has neither, so nothing happens.
    if (m_playerCollider) {
        OnTriggerEnter(*m_playerCollider);
    } else if (m_previousPlayerCollider) {
        OnTriggerExit(*m_previousPlayerCollider);
    }
}

bool PlayerBoundary::IsPlayer(const Collider& collider) const {
    if (!m_validLayers.Contains(collider.Owner().Layer())) return false;
    // Other bodies share the player's layer (a session's heads, this player's own among them): only the rig's counts.
    const Ref<Player> rig = Player::Instance;
    const Ref<PlayerBody> body = rig ? rig->Body() : nullptr;
    return body && &collider.Owner() == &body->Owner();
}

void PlayerBoundary::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    m_previousPlayerCollider = std::exchange(m_playerCollider, other);
    if (m_enabled && m_boundaryType == BoundaryType::OnEnter) ResetPlayer();
}

void PlayerBoundary::OnTriggerExit(Collider& other) {
    // Matching by identity, without IsPlayer, clears the entry even if the rig has changed since.
    if (m_playerCollider == &other) m_previousPlayerCollider = std::exchange(m_playerCollider, nullptr);
    if (m_enabled && m_boundaryType == BoundaryType::OnExit && IsPlayer(other)) {
        ResetPlayer();
    }
}

void PlayerBoundary::ResetPlayer() {
    if (Player::Instance) Player::Instance->ScreenFade()->Blink(m_blinkTime, {this, &PlayerBoundary::MovePlayer});
}

void PlayerBoundary::MovePlayer() {
    // The rig is looked up again because it may have gone since the blink began.
    if (Player::Instance && m_resetPosition) Player::Instance->TeleportImmediately(*m_resetPosition);
}

}  // namespace orvex
