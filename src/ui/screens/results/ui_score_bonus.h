#pragma once

#include "audio/sounds/sound_playback_context.h"
#include "engine/animation/tween/tween.h"
#include "engine/scene/component.h"
#include "game/scoring/bonuses/score_bonus.h"

namespace engine {
class Image;
class TextGraphic;
}  // namespace engine

namespace orvex {

class ISound;

/// One end bonus in the results: its name, its points and a bar that fills to the share earned. The show animation, an
/// animator's first layer or a tween on the same object, must call `DoBarFill`; the second layer is the look of a full
/// bonus.
class UIScoreBonus : public Component {
    DECLARE_TYPE(UIScoreBonus, Component);

public:
    /// Hides the content and starts afresh.
    void Init(const ScoreBonus::BonusData& bonusData);
    /// Shows or hides the content. The row keeps its place in the layout.
    void SetContentEnabled(bool enabled);
    /// Of the icon and the label.
    void SetColor(Color color);
    void DoBarFill();
    Routine WaitForBarFill() const;
    Routine WaitForBarFillStart() const;
    void OnLocalize();

    /// The share that the bar fills to.
    float FillAmount() const { return m_fillAmount; }
    /// The share that it shows now.
    float ShownFillAmount() const;
    bool HasDoneFill() const { return m_hasDoneFill; }
    const ScoreBonus::BonusData& BonusData() const { return m_bonusData; }

private:
    void OnCreate() override;
    void OnDisable() override { StopFilling(); }

    bool IsMaxBonus() const { return m_bonusData.m_scoreBonus == m_bonusData.m_maxBonus; }
    void FinishFill();
    void StopFilling();

    Ref<TextGraphic> m_scoreLabel;
    Ref<TextGraphic> m_scoreText;
    Ref<Image> m_icon;
    Ref<Object> m_contentObject;
    Ref<Object> m_effectsObject;
    Ref<Image> m_barFill;
    RangedFloat m_barFillDurationRange{0.25f, 1.5f};  ///< Seconds for an empty bar and for a full one.
    Ease m_barFillEase = Ease::OutFlash;
    Ref<Object> m_maxBonusThing;
    Ref<ISound> m_bonusBarFillSound;
    float m_minAudibleFillAmount = 0.02f;

    ScoreBonus::BonusData m_bonusData;
    float m_fillAmount = 0;
    bool m_hasStartedFill = false;
    bool m_hasDoneFill = false;
    Tween m_filling;
    SoundHandle m_fillSound;
};

}  // namespace orvex
