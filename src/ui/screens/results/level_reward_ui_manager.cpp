/*
 * Runs the currency part of the results: a reward total that grows as each source is revealed,
 * then a count that moves the whole reward into the balance. SetupRewardUISequence has to come
 * first, because it clears the last run and stores the reward info and starting balance that the
 * other sequences read. Badges, the first pass and play panel and the grade each wait in their own
 * way and then add through UpdateTotalRewardUI. The final count takes its amount from the reward
 * info, not from that running total.
 */
#include "ui/screens/results/level_reward_ui_manager.h"

#include "audio/sounds/sound.h"
#include "engine/animation/tween/authored_tween.h"
#include "engine/animation/tween/tweens.h"
#include "engine/particles/particle_system.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/layout/layout_element.h"
#include "game/scoring/bonuses/archery_bonuses.h"
#include "progression/currency/currency_config.h"
#include "progression/currency/level_reward_config.h"
#include "ui/kit/ui_grade_reward.h"
#include "ui/screens/grade_rewards.h"
#include "ui/screens/results/level_bonus_reward_ui.h"
#include "ui/screens/results/ui_score_bonus.h"
#include "ui/screens/screen_helpers.h"

namespace orvex {
namespace {

constexpr float kOpenHolderHeight = 30;
/// The share of the balance's count during which coins set off, so that the last arrive as it ends.
constexpr float kEmittingShare = 0.75f;

}  // namespace

DESCRIBE_TYPE(LevelRewardUIManager) {
    FIELD(m_bonuseRewardTemplate).Required();
    FIELD(m_totalCurrencyText).Required();
    FIELD(m_totalRewardText).Required();
    FIELD(m_firstPassPlayHolder).Required();
    FIELD(m_firstPassPlayElement).Required();
    FIELD(m_firstPlayObject);
    FIELD(m_firstPlayRewardText);
    FIELD(m_firstPassObject);
    FIELD(m_firstPassRewardText);
    FIELD(m_gradeRewardTemplate).Required();
    FIELD(m_gradeContainer).Required();
    FIELD(m_totalCurrencyAnimation).Required();
    FIELD(m_totalCurrencyTextAnimation).Required();
    FIELD(m_totalRewardAnimation).Required();
    FIELD(m_totalRewardTextAnimation).Required();
    FIELD(m_rewardToBankParticles).Required();
    FIELD(m_totalRewardTickSpeed);
    FIELD(m_rewardToTotalDelay);
    FIELD(m_rewardToTotalDuration);
    FIELD(m_scoreBonusRewardDelay);
    FIELD(m_gradeRewardDelay);
    FIELD(m_firstPassPlayRewardDelay);
    FIELD(m_firstPassPlayRewardDuration);
    FIELD(m_firstPassPlayRewardEase);
    FIELD(m_totalRewardIncreaseSound);
    FIELD(m_totalCurrencyTickSound);
    FIELD(m_firstPlayPassSound);
    OPERATION(StopAllAnimations);
}

void LevelRewardUIManager::SetupRewardUISequence(const CurrencyRewardInfo& rewardInfo) {
    // This zeroes the flags and amounts that are set below, so it cannot come after them.
    Reset();
    m_rewardInfo = rewardInfo;
    m_totalCurrencyText->SetText("-");
    if (!rewardInfo.Config) return;

    if (const Ref<CurrencyConfig> currency = rewardInfo.Config->m_rewardCurrency) {
        // The balance already holds the reward, so it is taken off to get the starting point. A
        // balance of 150 with a reward of 30 starts at 120 and counts back up to 150.
        m_initialCurrencyAmount = currency->GetBalance() - rewardInfo.TotalReward();
        m_totalCurrencyText->SetText(std::to_string(m_initialCurrencyAmount));
    }
    // Each half needs both an object to show and a reward other than 0.
    m_usePlayReward = m_firstPlayObject && rewardInfo.m_firstPlayReward != 0;
    m_usePassReward = m_firstPassObject && rewardInfo.m_firstPassReward != 0;
    Screens::SetText(m_firstPlayRewardText, "+" + std::to_string(rewardInfo.m_firstPlayReward));
    Screens::SetText(m_firstPassRewardText, "+" + std::to_string(rewardInfo.m_firstPassReward));
    ListGradeRewards(*rewardInfo.Config, *m_gradeRewardTemplate, *m_gradeContainer);
}

void LevelRewardUIManager::StartBonusRewardSequence(UIScoreBonus& scoreBonusUI) {
    const Type* kind = scoreBonusUI.BonusData().m_bonusType;
    int reward = 0;
    if (kind == &TypeOf<ScoreBonusTime>()) reward = m_rewardInfo.m_timeReward;
    if (kind == &TypeOf<ScoreBonusAccuracy>()) reward = m_rewardInfo.m_accuracyReward;
    // Bonuses other than time and accuracy leave the reward at 0 and get no badge.
    if (reward == 0) return;

    LevelBonusRewardUI& badge = Instantiate(*m_bonuseRewardTemplate, &scoreBonusUI.Owner());
    // The callback runs once the bar has filled, long after this call has returned, so it holds
    // its own copy of the reward.
    badge.Init(scoreBonusUI, reward, {this, [this, reward] { UpdateTotalRewardUI(reward, m_scoreBonusRewardDelay); }});
    m_instantiatedBonuses.emplace_back(badge);
}

void LevelRewardUIManager::StartFirstPassPlaySequence() {
    if (UsePassPlayRewards()) StartRoutine(RevealFirstPassPlay());
}

Routine LevelRewardUIManager::RevealFirstPassPlay() {
    co_await Seconds(m_firstPassPlayRewardDelay);
    const auto setHeight = [this](float height) { m_firstPassPlayElement->SetPreferredHeight(height); };
    // The height is set before the holder is switched on, so it opens from nothing and does not
    // appear at its old size first.
    setHeight(0);
    m_firstPassPlayHolder->SetActive(true);
    Tweens::Float(*this, 0, kOpenHolderHeight, m_firstPassPlayRewardDuration, setHeight)
        .SetEase(m_firstPassPlayRewardEase);
    // The tween itself is not awaited; waiting for the same duration keeps the contents hidden
    // until the holder is open.
    co_await Seconds(m_firstPassPlayRewardDuration);

    Screens::SetActive(m_firstPassObject, m_usePassReward);
    Screens::SetActive(m_firstPlayObject, m_usePlayReward);
    Screens::Play(m_firstPlayPassSound, Owner().Position());
    co_await Seconds(m_firstPassPlayRewardDuration);
    // Both rewards go in as one amount, so 50 for the pass and 20 for the play make a single count
    // of 70 with one sound.
    UpdateTotalRewardUI(
        (m_usePassReward ? m_rewardInfo.m_firstPassReward : 0) + (m_usePlayReward ? m_rewardInfo.m_firstPlayReward : 0),
        0);
}

void LevelRewardUIManager::StartGradeBonusSequence() { StartRoutine(CountGradeReward()); }

Routine LevelRewardUIManager::CountGradeReward() {
    co_await Seconds(m_gradeRewardDelay);
    UpdateTotalRewardUI(m_rewardInfo.m_gradeReward, 0);
}

void LevelRewardUIManager::UpdateTotalRewardUI(int amount, float delay) {
    if (amount == 0) return;
    // The stored total moves on at once and only the display lags. Adding 20 to 30 counts from 30
    // to 50, and another 10 during that count starts from 50, wherever the text had got to.
    const int from = std::exchange(m_totalRewardAmount, m_totalRewardAmount + amount);
    const auto show = [this](int total) { m_totalRewardText->SetText(Format("+ {0}", total)); };
    // An earlier count that is still waiting out its delay would write a stale total after this one.
    m_totalRewardEasing.Kill(true);
    m_totalRewardEasing = Tweens::Int(*this, from, m_totalRewardAmount, m_totalRewardTickSpeed, show).SetDelay(delay);
    m_totalRewardAnimation->Restart();
    m_totalRewardTextAnimation->Restart();
    Screens::Play(m_totalRewardIncreaseSound, Owner().Position());
}

void LevelRewardUIManager::StartFinalRewardUISequence() {
    // With no reward or no currency, the balance text stays as the setup wrote it.
    if (m_rewardInfo.TotalReward() == 0 || !m_rewardInfo.Config->m_rewardCurrency) return;
    const auto begin = [this] {
        m_totalCurrencyAnimation->Restart();
        m_totalCurrencyTextAnimation->Restart();
        m_rewardToBankParticles->Play();
        m_ticking = Screens::Play(m_totalCurrencyTickSound, Owner().Position());
    };
    // Tying this to the kill means that a count cut short also stops its coins and its ticking
    // sound.
    const auto end = [this] {
        if (m_rewardToBankParticles) m_rewardToBankParticles->Stop();
        Screens::Stop(m_ticking);
    };
    m_currencyIncreaseEasing =
        Tweens::Int(*this, m_initialCurrencyAmount, m_initialCurrencyAmount + m_rewardInfo.TotalReward(),
                    m_rewardToTotalDuration, [this](int balance) { ShowBalance(balance); })
            .SetDelay(m_rewardToTotalDelay)
            .OnStart(begin)
            .OnKill(end);
}

void LevelRewardUIManager::ShowBalance(int balance) {
    // With a duration of 2 seconds, the coins stop setting off at 1.5 while the number goes on
    // counting.
    if (m_currencyIncreaseEasing.Elapsed() >= kEmittingShare * m_rewardToTotalDuration) m_rewardToBankParticles->Stop();
    m_totalCurrencyText->SetText(std::to_string(balance));
}

void LevelRewardUIManager::StopAllAnimations() {
    m_currencyIncreaseEasing.Kill(true);
    // Routines are left running here, so a reveal that is still waiting can add to the total
    // later; Reset stops those as well.
    for (const Ref<AuthoredTween>& emphasis :
         {m_totalCurrencyAnimation, m_totalCurrencyTextAnimation, m_totalRewardAnimation, m_totalRewardTextAnimation})
        emphasis->Kill(true);
}

void LevelRewardUIManager::Cleanup() {
    // A badge may have been destroyed already, so each one is tested first.
    for (const Ref<LevelBonusRewardUI>& badge : m_instantiatedBonuses)
        if (badge) Destroy(badge->Owner());
    m_instantiatedBonuses.clear();
}

void LevelRewardUIManager::Reset() {
    Cleanup();
    // The badges run routines of their own, which this call does not reach, so Cleanup has to
    // destroy them or their callbacks could add to the next run's total. Stopping this object's
    // routines before killing its tweens keeps a waiting routine from starting a new tween
    // afterwards.
    StopAllRoutines();
    Tweens::Kill(*this);
    for (const Ref<Object>& part : {m_firstPassPlayHolder, m_firstPlayObject, m_firstPassObject})
        Screens::SetActive(part, false);
    if (m_rewardToBankParticles) {
        m_rewardToBankParticles->Stop();
        // Stopping ends the emission, and clearing also removes the coins still on their way.
        m_rewardToBankParticles->Clear();
    }
    Screens::SetText(m_totalRewardText, "+0");
    m_totalRewardAmount = 0;
    m_initialCurrencyAmount = 0;
    m_usePassReward = false;
    m_usePlayReward = false;
}

}  // namespace orvex
