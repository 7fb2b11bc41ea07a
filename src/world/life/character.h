#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "core/types/area_type.h"
#include "core/types/localize_callback.h"
#include "core/utility/ranged_values.h"
#include "engine/animation/ease.h"
#include "engine/animation/tween/tween.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class ParticleSystem;
class Renderer;
class TextGraphic;
}  // namespace engine

namespace orvex {

class NonRepeatingRandomLocalizedString;
class SoundCueTrigger;

/// The guide, who waits at another spot each time the player enters its area, and gives tips in a speech bubble.
class Character : public Component, public ILocalizeCallback {
    DECLARE_TYPE(Character, Component, ILocalizeCallback);

public:
    void AreaEntered(AreaType area);
    /// Never to the spot in use. With no other spot it stays.
    void TeleportCharacterToRandomLocation(bool playDisappearSmoke);
    void SetSpeechBubbleActive(bool isActive);
    void UpdateRandomTip();
    void OnLocalize() override { UpdateRandomTip(); }

private:
    void OnStart() override;
    void OnFrame() override;
    void DrawBlinkTimes();
    void SetEyes(bool closed);
    void PuffSmoke();
    void OpenBubble();
    void CloseBubble();

    Ref<Object> m_characterObject;      ///< What is shown, hidden and moved.
    Ref<Renderer> m_characterRenderer;  ///< The one that blinks.
    Ref<Animator> m_characterAnimator;
    std::string m_speechAnimationParam;
    bool m_doIdleBlinks = false;
    RangedFloat m_blinkDuration;
    RangedFloat m_blinkDelay;
    std::string m_blinkMaterialProperty;  ///< Takes one of the two texture offsets.
    Vec2 m_blinkOpenOffset{0};
    Vec2 m_blinkClosedOffset{0};
    Ref<Object> m_speechBubble;
    Ease m_bubbleInEase = Ease::Unset;
    Ease m_bubbleOutEase = Ease::Unset;
    Ref<TextGraphic> m_tipText;
    Ref<NonRepeatingRandomLocalizedString> m_strings;
    Ref<SoundCueTrigger> m_speechSound;
    AreaType m_characterArea = AreaType::Unknown;
    std::vector<Ref<Object>> m_teleportationLocations;  ///< The spot in use is taken out.
    Ref<ParticleSystem> m_disappearSmoke;
    EventList<> m_onTeleport;

    bool m_speechBubbleActive = false;
    Ref<Object> m_previousRandomTeleportLocation;
    bool m_eyesClosed = false;
    float m_blinkDelayTimer = 0;
    float m_blinkDurationTimer = 0;
    Tween m_bubbleTween;
};

}  // namespace orvex
