#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_status.h"
#include "ui/dialogs/skippable_tutorial.h"
#include "world/startup/start_up_tutorial.h"

namespace engine {
class Localize;
}

namespace orvex {

class TutorialBranch;
class TutorialSceneReference;
class TutorialStep;

/// Leads a new player through the steps of a branch, saves how far they have come, and destroys itself at the end.
///
/// Everybody begins with the introduction, whose last step switches to the archery branch or to the blade branch.
class Tutorial : public Component, public IStartUpTutorial, public ISkippableTutorial {
    DECLARE_TYPE(Tutorial, Component, IStartUpTutorial, ISkippableTutorial);

public:
    using TutorialState = Platform::TutorialState;

    struct StepInfo {
        bool m_stepExist = false;
        int m_branchIndex = 0;
        int m_stepIndex = 0;
        std::string m_stepId;
        bool m_isCompleted = false;
        bool m_isReached = false;
    };

    // Saves hold these indexes.
    static constexpr int kIntroductionBranch = 0;
    static constexpr int kArcheryBranch = 1;
    static constexpr int kBladeBranch = 2;

    /// Empty before start-up has made it, and after its completion.
    static inline PerRun<Ref<Tutorial>> Instance;
    static inline PerRun<Event<>> OnTutorialStart;
    /// Not for the first step of a branch.
    static inline PerRun<Event<>> OnTutorialNextStep;
    /// Also in every later run, in place of `OnTutorialLoaded`.
    static inline PerRun<Event<>> OnTutorialComplete;
    static inline PerRun<Event<Tutorial&>> OnTutorialLoaded;

    static TutorialState State();
    /// Replaces an earlier one with the same id.
    static void AddSceneReference(TutorialSceneReference& sceneReference);
    static Ref<TutorialSceneReference> GetSceneReference(const std::string& refID);

    const std::string& TutorialID() const { return m_tutorialID; }
    Ref<TutorialBranch> CurrentBranch() const { return BranchAt(m_currentBranchIndex); }
    Ref<TutorialStep> CurrentStep() const;
    bool IsComplete() const override;
    /// Of the current branch, or of the introduction once that is left.
    bool HasStepReached(std::string_view stepId) const;
    /// An id that the current branch lacks counts as reached.
    bool HasStepReached(std::string_view stepId, int branchIndex) const;
    bool IsStep(std::string_view stepId) const;
    bool HasStepCompleted(std::string_view stepId) const { return HasStepReached(stepId) && !IsStep(stepId); }
    /// Both give -1 for what is not there.
    int GetBranchIndex(const TutorialBranch& branch) const;
    int GetStepNumber(std::string_view stepId, int branchIndex) const;
    StepInfo GetStepInfo(std::string_view stepId, int branchIndex) const;

    std::optional<StepPlace> CurrentStepPlace() const override;
    Ref<Unlockable> ArcheryUnlockable() const override { return m_archeryUnlockable; }
    Ref<Unlockable> BladeUnlockable() const override { return m_bladeUnlockable; }

    void SetRunOnStart(bool runOnStart) override { m_runOnStart = runOnStart; }
    void Load() override;
    void Run() override;
    void SetBranch(int branchIndex);
    void StartCurrentStep();
    void StartNextStep();
    void Complete();
    void MoveAheadToStep(const std::string& stepId, int branchIndex) override;
    void CompleteTutorialEarly() override;

    static void Save(int stepReached, int branchID);
    void UnlockGameModeBasedOnBranch() const;
    /// The pad's button is locked during the introduction only.
    void SetLockQuickPlayButtonIfNeeded(bool locking) const;
    void FindAndStoreAllLocalizeComponents();
    void LocalizeEverything() override;

    void Check(Faults& faults) const override;

private:
    static inline PerRun<bool> s_completedLoading;
    static inline PerRun<std::map<std::string, Ref<TutorialSceneReference>>> s_tutorialSceneReferences;

    static void SetLive(Tutorial* tutorial);
    static void SetCompletedLoading();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    Ref<TutorialBranch> BranchAt(int index) const;
    void RestoreProgress();
    void AbandonCurrentStep() const;
    void ReportBranchComplete(const std::string& nextBranchID, int nextBranchIndex) const;

    std::string m_tutorialID = "Tutorial";
    std::vector<Ref<TutorialBranch>> m_branches;
    EventList<> m_onStart;
    EventList<> m_onComplete;
    bool m_runOnStart = true;
    Ref<Unlockable> m_bladeUnlockable;
    Ref<Unlockable> m_archeryUnlockable;

    std::vector<Ref<Localize>> m_localizeComponents;
    int m_currentBranchIndex = kIntroductionBranch;
};

}  // namespace orvex
