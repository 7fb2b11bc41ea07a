/*
 * Plays a finished game's results as a timed routine and handles the controls that leave them.
 * StartSequence launches DoSequence, which passes the result to BeginResult, adds a row for each
 * bonus, reveals them in turn and ends with Complete. Rows move between m_activeBonuses and
 * m_cachedBonuses, so later results reuse them. Restarting, stopping and disabling all go through
 * OnSequenceCutOff, where derived sequences clean up.
 */
#include "ui/screens/results/ui_end_game_sequence.h"

#include "audio/sounds/sound.h"
#include "engine/localisation/localisation.h"
#include "engine/text/text_graphic.h"
#include "game/manager/game_manager.h"
#include "platform/provider_base.h"
#include "ui/screens/results/level_reward_ui_manager.h"
#include "ui/screens/results/ui_score_bonus.h"
#include "ui/screens/screen_helpers.h"
#include "world/areas/lod_canvas.h"

namespace orvex {

DESCRIBE_TYPE(UIEndGameSequence) {
    FIELD(m_endGameScreens);
    FIELD(m_rewardUIManager);
    FIELD(m_scoreBonusTemplate);
    FIELD(m_bonusParent);
    FIELD(m_finalScore);
    FIELD(m_finalScoreText);
    FIELD(m_finalScoreTexts);
    FIELD(m_levelNameTexts);
    FIELD(m_enablePostSequence);
    FIELD(m_gradeText);
    FIELD(m_slicedFruitString);
    FIELD(m_fruitSlicedText);
    FIELD(m_scoreBonusSound);
    FIELD(m_onScreenSwitched);
    FIELD(m_waitTimeAfterBarFill);
    FIELD(m_gradeRevealWaitTime);
    FIELD(m_animDelay);
    OPERATION(StopSequence);
    OPERATION(BackToMenu);
    OPERATION(Replay);
    OPERATION(NextLevel);
    OPERATION(NextScreen);
}

bool UIEndGameSequence::IsAgeRestricted() {
    return Platform::ProviderBase::Instance && Platform::ProviderBase::Instance->AgeRestrictionsEnabled;
}

// With age restrictions on, the last screen is switched off and dropped, so of three screens
// NextScreen leaves after the second. A lone screen is kept, or there would be nothing to show.
void UIEndGameSequence::OnCreate() {
    Localisation::OnLocalize->Subscribe(this, &UIEndGameSequence::OnLocalize);
    if (!IsAgeRestricted() || m_endGameScreens.size() < 2) return;
    m_endGameScreens.back()->Owner().SetActive(false);
    m_endGameScreens.pop_back();
}

void UIEndGameSequence::OnEnable() {
    // Moved into a local first, because StartSequence resets m_deferredStart while it still reads
    // the info by reference.
    if (auto start = std::exchange(m_deferredStart, std::nullopt))
        StartSequence(start->info, std::move(start->onComplete));
}

void UIEndGameSequence::OnDisable() {
    OnSequenceCutOff();
    Complete(false);
}

void UIEndGameSequence::OnDestroy() {
    // ResetBonuses detached the cached rows, so they would not be destroyed along with this
    // object's children.
    for (const Ref<UIScoreBonus>& row : m_cachedBonuses)
        if (row) Destroy(row->Owner());
}

void UIEndGameSequence::StartSequence(const GameOverInfo& gameOverInfo, Callback<bool> onComplete) {
    // Cleared before SetActive, which may run OnEnable and would then start the older pending
    // result.
    m_deferredStart.reset();
    Owner().SetActive(true);
    if (!Owner().IsActive()) {
        m_deferredStart = {gameOverInfo, std::move(onComplete)};
        return;
    }
    m_sequence.Stop();
    OnSequenceCutOff();
    m_sequence = StartRoutine(DoSequence(gameOverInfo, std::move(onComplete)));
}

// If the routine had not completed, m_onComplete stays set, so a later OnDisable still reports
// false to it.
void UIEndGameSequence::StopSequence() {
    SetPostSequenceObjectsActive(true);
    m_deferredStart.reset();
    m_sequence.Stop();
    OnSequenceCutOff();
}

void UIEndGameSequence::BackToMenu() { GameManager::CurrentGame->DisplayLevelSelectMenu(); }

void UIEndGameSequence::Replay() { GameManager::CurrentGame->ReplayGame(m_gameOverInfo.m_level); }

void UIEndGameSequence::NextLevel() {
    GameManager::CurrentGame->SelectNextLevel();
    BackToMenu();
}

// With two screens, the first call raises the index from 0 to 1 and shows that screen; the second
// makes it 2, past the end, and leaves.
void UIEndGameSequence::NextScreen() {
    m_onScreenSwitched.Raise();
    if (++m_currentScreenIndex < std::ssize(m_endGameScreens)) {
        ShowCurrentScreen();
    } else {
        NextLevel();
    }
}

void UIEndGameSequence::ShowCurrentScreen() {
    for (int index = 0; const Ref<LODCanvas>& screen : m_endGameScreens)
        screen->SetLODCanvasActive(index++ == m_currentScreenIndex);
}

void UIEndGameSequence::ResetBonuses() {
    for (const Ref<UIScoreBonus>& row : m_activeBonuses) {
        row->Owner().SetActive(false);
        row->Owner().SetParent(nullptr, Keep::LocalPose);
        m_cachedBonuses.push_back(row);
    }
    m_activeBonuses.clear();
}

// Reuses a cached row or instantiates one, after dropping rows that were destroyed while cached.
// The sibling index is the number of rows already active, so the third row gets 2 and display
// order follows call order. A cached row comes back inactive, and the caller has to activate it.
UIScoreBonus& UIEndGameSequence::AddBonusRow(const ScoreBonus::BonusData& data) {
    std::erase_if(m_cachedBonuses, [](const Ref<UIScoreBonus>& row) { return !row; });
    if (m_cachedBonuses.empty()) m_cachedBonuses.emplace_back(Instantiate(*m_scoreBonusTemplate, m_bonusParent.Get()));
    UIScoreBonus& row = *m_cachedBonuses.back();
    m_cachedBonuses.pop_back();
    row.Init(data);
    row.Owner().SetParent(m_bonusParent, Keep::LocalPose);
    row.Owner().SetSiblingIndex(static_cast<int>(m_activeBonuses.size()));
    m_activeBonuses.emplace_back(row);
    return row;
}

void UIEndGameSequence::OnLocalize() {
    Screens::SetText(m_fruitSlicedText,
                     m_slicedFruitString.Format(m_gameOverInfo.m_fruitSliced, m_gameOverInfo.m_fruitSpawned));
    if (m_gameOverInfo.m_level) Screens::SetTexts(m_levelNameTexts, m_gameOverInfo.m_level->m_displayName.Text());
}

// This returns the previous result's rows to the cache, so AddBonusRow must come after it.
// OnLocalize reads m_gameOverInfo, which is therefore stored first.
void UIEndGameSequence::BeginResult(const GameOverInfo& info, Callback<bool> onComplete) {
    m_gameOverInfo = info;
    m_onComplete = std::move(onComplete);
    ResetBonuses();
    SetPostSequenceObjectsActive(false);
    Screens::SetActive(m_finalScore, false);
    Screens::SetText(m_finalScoreText, std::to_string(info.m_score));
    Screens::SetTexts(m_finalScoreTexts, std::to_string(info.m_score));
    if (m_gradeText) m_gradeText->SetText(info.m_level->GetGrade(info.m_score).m_grade);
    OnLocalize();
}

// The member is emptied before the call, so a callback that disables this screen is not called
// again through OnDisable.
void UIEndGameSequence::Complete(bool ranToItsEnd) { std::exchange(m_onComplete, nullptr)(ranToItsEnd); }

void UIEndGameSequence::SetPostSequenceObjectsActive(bool active) {
    for (const Ref<Object>& object : m_enablePostSequence) Screens::SetActive(object, active);
}

// The info is taken by value because the routine outlives the call that started it.
Routine UIEndGameSequence::DoSequence(GameOverInfo info, Callback<bool> onComplete) {
    const Ref<LevelRewardUIManager> reward = m_rewardUIManager;
    m_currentScreenIndex = 0;
    ShowCurrentScreen();
    if (reward) reward->SetupRewardUISequence(info.m_rewardInfo);
    BeginResult(info, std::move(onComplete));
    for (const ScoreBonus::BonusData& data : info.m_bonusCalculationInfo.m_bonusesData) AddBonusRow(data);
    co_await Seconds(m_animDelay);

    const Vec3 soundPosition = Owner().Position();
    co_await RevealBonuses(soundPosition);

    Screens::Play(m_scoreBonusSound, soundPosition);
    Screens::SetActive(m_finalScore, true);
    if (reward) reward->StartFirstPassPlaySequence();
    co_await Seconds(reward && reward->UsePassPlayRewards() ? reward->m_firstPassPlayRewardDelay : 0);
    co_await Seconds(m_gradeRevealWaitTime);

    if (reward) reward->StartGradeBonusSequence();
    Screens::Play(info.m_level->GetGrade(info.m_score).m_gradeSound, soundPosition);
    SetPostSequenceObjectsActive(true);
    if (reward) reward->StartFinalRewardUISequence();
    Complete(true);
}

// All rows are activated before the first is revealed, so each already has its place in the
// layout. The copy keeps the loop valid across the waits if m_activeBonuses changes. A row whose
// show animation does not call DoBarFill would hold up the sequence here.
Routine UIEndGameSequence::RevealBonuses(Vec3 soundPosition) {
    const std::vector<Ref<UIScoreBonus>> rows = m_activeBonuses;
    for (const Ref<UIScoreBonus>& row : rows) row->Owner().SetActive(true);
    for (const Ref<UIScoreBonus>& row : rows) {
        row->SetContentEnabled(true);
        Screens::Play(m_scoreBonusSound, soundPosition);
        if (m_rewardUIManager) m_rewardUIManager->StartBonusRewardSequence(*row);
        co_await row->WaitForBarFill();
        co_await Seconds(m_waitTimeAfterBarFill);
    }
}

}  // namespace orvex
