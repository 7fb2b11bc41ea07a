/*
 * Refreshes a label from the grabbable found above it in the hierarchy, then places, turns and
 * scales it for the player's camera. Without a player or camera, neither happens in that frame.
 */
#include "devtools/testing/network_grabbable_debug.h"

#include "engine/reflection/value_type_of.h"
#include "engine/render/components/camera.h"
#include "engine/text/text_graphic.h"
#include "multiplayer/players/network_grabbable.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(NetworkGrabbableDebug) {
    FIELD(m_inputAuthorityText).Required();
    FIELD(m_stateText).Required();
    FIELD(m_grabbingHandText);
    FIELD(m_selectingHandText);
    FIELD(m_idText).Required();
    FIELD(m_positionOffset);
    FIELD(m_sizRangedFloat);
    FIELD(m_minMaxDistance);
}

namespace {

std::string PlayerText(net::PlayerRef player) {
    return player ? fmt::format("Player {}", player.raw) : std::string("None");
}

}  // namespace

void NetworkGrabbableDebug::OnCreate() {
    m_networkGrabbable = GetComponentInParent<NetworkGrabbable>(Inactive::Include);
}

void NetworkGrabbableDebug::OnFrame() {
    const Ref<Player>& player = Player::Instance;
    if (!player || !player->Camera()) return;
    ShowState();
    FaceCamera(player->Camera()->Owner());
}

void NetworkGrabbableDebug::ShowState() {
    // While the grabbable is not spawned the texts keep their last content, though the label still
    // turns to the camera.
    if (!m_networkGrabbable || !m_networkGrabbable->IsSpawned()) return;
    m_inputAuthorityText->SetText(PlayerText(m_networkGrabbable->InputAuthority()));
    m_idText->SetText(fmt::format("{}", m_networkGrabbable->Id().object.raw));
    m_stateText->SetText(EnumName(m_networkGrabbable->CurrentState()));
    if (m_grabbingHandText) m_grabbingHandText->SetText("");
}

void NetworkGrabbableDebug::FaceCamera(const Object& camera) {
    // The offset is applied first, because the direction and distance below are measured from the
    // resulting world position.
    Owner().SetLocalPosition(m_positionOffset);
    const Vec3 toCamera = camera.Position() - Owner().Position();
    // The half turn points the label's forward axis away from the camera.
    Owner().SetRotation(LookRotation(toCamera) * AngleAxis(180, kUp));
    // With a maximum of 10, a camera 4 away gives 0.4, and any beyond 10 gives 1. A maximum of 0
    // also gives 1, which avoids dividing by zero.
    const float fraction = m_minMaxDistance.m_max > 0 ? Clamp01(Length(toCamera) / m_minMaxDistance.m_max) : 1;
    const float scale = m_sizRangedFloat.GetLerp(fraction);
    Owner().SetLocalScale(Vec3(scale));
}

}  // namespace orvex
