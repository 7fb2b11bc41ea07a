/*
 * Fills, spreads and scales floating texts around the player's head. Enabled
 * `TextEffectReposition` components share one list, through which each finds its neighbours and
 * moves itself away from them every frame. The scaler works on its own, and without a player both
 * leave out whatever depends on the head.
 */
#include "ui/screens/floating_text/text_effect.h"

#include "core/pools/pooled_object.h"
#include "engine/render/components/camera.h"
#include "engine/text/text_graphic.h"
#include "player/rig/player.h"

namespace orvex {
namespace {

const Object* Head() { return Player::Instance ? &Player::Instance->Camera()->Owner() : nullptr; }

}  // namespace

DESCRIBE_TYPE(TextEffect) { FIELD(m_text).Required(); }

void TextEffect::SetProperties(std::string_view text, Color colour) {
    m_text->SetText(text);
    m_text->SetColor(colour);
}

DESCRIBE_TYPE(TextEffectReposition) {
    FIELD(m_minDistance);
    FIELD(m_repelForce);
    FIELD(m_minDistanceFromPlayer);
}

void TextEffectReposition::OnEnable() { s_textEffects->emplace_back(this); }

void TextEffectReposition::OnDisable() {
    std::erase(*s_textEffects, this);
    // A text that is enabled again gets a new push away from the head.
    m_initialPositionSetUp = false;
}

void TextEffectReposition::OnFrame() {
    // Left to the first frame, so that a position set just after enabling is the one that counts.
    if (!std::exchange(m_initialPositionSetUp, true)) PushAwayFromHead();
    Vec3 velocity(0);
    for (const Ref<TextEffectReposition>& other : *s_textEffects)
        if (other && other != this) velocity += RepulsionFrom(other->Owner());
    Owner().Translate(velocity * Time::Delta());
}

void TextEffectReposition::PushAwayFromHead() {
    const Object* head = Head();
    if (!head) return;
    const Vec3 offset = ProjectOnPlane(Owner().Position() - head->Position(), kUp);
    // With a minimum of 0.5 m, a text 0.2 m away moves out by 0.3 m.
    const float shortfall = m_minDistanceFromPlayer - glm::length(offset);
    if (shortfall <= 0) return;
    // Straight above or below the head, it goes the way that the player faces.
    const Vec3 away = Normalized(offset);
    Owner().Translate((away != Vec3(0) ? away : Normalized(ProjectOnPlane(head->Forward(), kUp))) * shortfall);
}

Vec3 TextEffectReposition::RepulsionFrom(const Object& other) const {
    constexpr float kSamePlaceSquared = 0.001f;
    const Vec3 offset = ProjectOnPlane(Owner().Position() - other.Position(), Owner().Forward());
    const float squared = glm::dot(offset, offset);
    // Squares are compared: a distance of 2 and two scales of 0.5 give 4 * 0.25 = 1, so these
    // texts repel within 1 m.
    if (squared >= m_minDistance * m_minDistance * Owner().LocalScale().x * other.LocalScale().x) return Vec3(0);
    // The push is equally strong at any distance within the limit. Texts in almost the same place
    // have no usable direction between them, so a random one parts them.
    return m_repelForce * (squared < kSamePlaceSquared ? RandomOnSphere() : Normalized(offset));
}

DESCRIBE_TYPE(TextEffectScaler) {
    FIELD(m_textEffectSize);
    FIELD(m_rangedDistanceFromPlayer);
    FIELD(m_ease);
    OPERATION(UpdateScale);
    OPERATION(ResetToOriginalScale);
}

void TextEffectScaler::OnCreate() {
    // Read before any scaling, as recycling returns to it.
    m_originalLocalScale = Owner().LocalScale();
    if (const Ref<PooledObject> pooled = GetComponent<PooledObject>())
        pooled->OnRecycle.Subscribe(this, &TextEffectScaler::ResetToOriginalScale);
}

Routine TextEffectScaler::ScaleNextFrame() {
    co_await NextFrame();
    UpdateScale();
}

void TextEffectScaler::UpdateScale() {
    const Object* head = Head();
    if (!head) return;
    const float distance =
        std::max(m_rangedDistanceFromPlayer.m_min, glm::distance(Owner().Position(), head->Position()));
    // With the default ranges and linear ease, 2 m gives 2 / 4 = 0.5 and a scale of 1.1.
    Owner().SetLocalScale(
        Vec3(m_textEffectSize.GetLerp(EvaluateEase(m_ease, distance / m_rangedDistanceFromPlayer.m_max))));
}

}  // namespace orvex
