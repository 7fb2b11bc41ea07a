#pragma once

#include <string_view>
#include <vector>

#include "core/utility/ranged_values.h"
#include "engine/animation/ease.h"
#include "engine/scene/component.h"

namespace engine {
class TextGraphic;
}

namespace orvex {

/// A floating text that says whatever it is given.
class TextEffect : public Component {
    DECLARE_TYPE(TextEffect, Component);

public:
    void SetProperties(std::string_view text, Color colour);

private:
    Ref<TextGraphic> m_text;
};

/// Keeps a floating text out of the player's face, and pushes it away from the others that it overlaps.
class TextEffectReposition : public Component {
    DECLARE_TYPE(TextEffectReposition, Component);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void PushAwayFromHead();
    /// Metres a second, in the plane of this text.
    Vec3 RepulsionFrom(const Object& other) const;

    static inline PerRun<std::vector<Ref<TextEffectReposition>>> s_textEffects;

    float m_minDistance = 2;  ///< Metres between two texts of scale 1.
    float m_repelForce = 3.5f;
    float m_minDistanceFromPlayer = 0.5f;  ///< Horizontally.
    bool m_initialPositionSetUp = false;
};

/// Sizes a pooled floating text by its distance from the player, a frame after it appears.
class TextEffectScaler : public Component {
    DECLARE_TYPE(TextEffectScaler, Component);

public:
    void UpdateScale();
    void ResetToOriginalScale() { Owner().SetLocalScale(m_originalLocalScale); }

private:
    void OnCreate() override;
    void OnEnable() override { StartRoutine(ScaleNextFrame()); }
    Routine ScaleNextFrame();

    RangedFloat m_textEffectSize{0.2f, 2};
    RangedFloat m_rangedDistanceFromPlayer{0, 4};  ///< Beyond the maximum it goes on growing.
    Ease m_ease = Ease::Linear;
    Vec3 m_originalLocalScale{1};
};

}  // namespace orvex
