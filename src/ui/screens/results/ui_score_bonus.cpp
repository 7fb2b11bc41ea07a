/*
 * Shows one bonus and fills its bar to the share earned. Init stores the data and works out the
 * share, and SetContentEnabled starts the show animation, which in turn calls DoBarFill. When the
 * fill completes, FinishFill sets the flag that WaitForBarFill polls. Rows are reused, so Init has
 * to undo everything an earlier bonus left behind.
 */
#include "ui/screens/results/ui_score_bonus.h"

#include "audio/sounds/sound.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/tween/authored_tween.h"
#include "engine/animation/tween/tweens.h"
#include "engine/localisation/localisation.h"
#include "engine/render/assets/sprite.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/graphics/image.h"
#include "ui/screens/screen_helpers.h"

namespace orvex {
namespace {

constexpr int kShowLayer = 0;
constexpr int kFullBonusLayer = 1;

}  // namespace

DESCRIBE_TYPE(UIScoreBonus) {
    FIELD(m_scoreLabel).Required();
    FIELD(m_scoreText);
    FIELD(m_icon);
    FIELD(m_contentObject).Required();
    FIELD(m_effectsObject);
    FIELD(m_barFill);
    FIELD(m_barFillDurationRange);
    FIELD(m_barFillEase);
    FIELD(m_maxBonusThing);
    FIELD(m_bonusBarFillSound);
    FIELD(m_minAudibleFillAmount);
    OPERATION(DoBarFill);
}

void UIScoreBonus::OnCreate() {
    Localisation::OnLocalize->Subscribe(this, &UIScoreBonus::OnLocalize);
    SetContentEnabled(false);
}

void UIScoreBonus::Init(const ScoreBonus::BonusData& bonusData) {
    SetContentEnabled(false);
    // An old fill must end before the bar is reset, or it would go on writing to it.
    StopFilling();
    m_bonusData = bonusData;
    m_hasStartedFill = false;
    // Left true from an earlier bonus, this would let WaitForBarFill return at once.
    m_hasDoneFill = false;
    Screens::SetText(m_scoreText, "+" + std::to_string(bonusData.m_scoreBonus));
    OnLocalize();
    if (m_icon) {
        m_icon->SetSprite(bonusData.m_icon);
        m_icon->SetEnabled(static_cast<bool>(bonusData.m_icon));
    }
    Screens::SetActive(m_maxBonusThing, IsMaxBonus());
    if (m_barFill) {
        m_barFill->SetFillAmount(0);
        // A bonus of 30 out of 40 gives 0.75. A maximum of zero gives an empty bar instead of a
        // division by zero.
        m_fillAmount = bonusData.m_maxBonus == 0
                           ? 0
                           : static_cast<float>(bonusData.m_scoreBonus) / static_cast<float>(bonusData.m_maxBonus);
    }
    if (const Ref<Animator> animator = GetComponent<Animator>()) {
        animator->SetLayerWeight(kShowLayer, 1);
        animator->SetLayerWeight(kFullBonusLayer, 0);
    }
}

void UIScoreBonus::SetContentEnabled(bool enabled) {
    m_contentObject->SetActive(enabled);
    if (const Ref<AuthoredTween> tween = GetComponent<AuthoredTween>()) {
        // A hidden row's tween waits at its start, or it would go on to fill the bar out of turn.
        enabled ? tween->Restart() : tween->Rewind();
    }
    Screens::SetActive(m_effectsObject, enabled);
    if (const Ref<Animator> animator = GetComponent<Animator>()) animator->SetEnabled(enabled);
}

void UIScoreBonus::SetColor(Color color) {
    if (m_icon) m_icon->SetColor(color);
    m_scoreLabel->SetColor(color);
}

// The duration grows with the share: by default, half a bar takes 0.875 seconds, midway between
// 0.25 and 1.5. Shares up to m_minAudibleFillAmount fill silently, so at 0.02 a bonus of 1 out of
// 100 makes no sound.
void UIScoreBonus::DoBarFill() {
    StopFilling();
    m_hasStartedFill = true;
    m_barFill->SetFillAmount(0);
    if (m_fillAmount > m_minAudibleFillAmount) m_fillSound = Screens::Play(m_bonusBarFillSound, Owner().Position());
    const auto show = [this](float fill) { m_barFill->SetFillAmount(fill); };
    m_filling = Tweens::Float(*this, 0, m_fillAmount, m_barFillDurationRange.GetLerp(m_fillAmount), show)
                    .SetEase(m_barFillEase)
                    .OnComplete([this] { FinishFill(); });
}

// Nothing else sets m_hasDoneFill, so a routine in WaitForBarFill depends on the tween reaching
// its OnComplete.
void UIScoreBonus::FinishFill() {
    if (const Ref<Animator> animator = GetComponent<Animator>())
        animator->SetLayerWeight(kFullBonusLayer, IsMaxBonus() ? 1 : 0);
    Screens::Stop(m_fillSound);
    m_hasDoneFill = true;
}

void UIScoreBonus::StopFilling() {
    m_filling.Kill();
    Screens::Stop(m_fillSound);
}

float UIScoreBonus::ShownFillAmount() const { return m_barFill->FillAmount(); }

// Returns without waiting a frame if the bar is already full, and keeps waiting as long as
// DoBarFill has not been called.
Routine UIScoreBonus::WaitForBarFill() const {
    while (!m_hasDoneFill) co_await NextFrame();
}

Routine UIScoreBonus::WaitForBarFillStart() const {
    while (!m_hasStartedFill) co_await NextFrame();
}

void UIScoreBonus::OnLocalize() {
    // A language change can arrive before Init has supplied a text; the label then stays as it is.
    if (!m_bonusData.m_bonusTextString.IsEmpty()) m_scoreLabel->SetText(m_bonusData.GetLabel());
}

}  // namespace orvex
