#pragma once

#include "core/saves/player_data_object.h"

namespace orvex {

/// How far the player has come in the tutorials.
class TutorialPlayerDataObject : public PlayerDataObject {
public:
    int StepReached() const { return m_stepReached; }
    void SetStepReached(int value) { Change(m_stepReached, value); }
    bool HasStarted() const { return m_hasStarted; }
    void SetHasStarted(bool value) { Change(m_hasStarted, value); }
    bool HasCompleted() const { return m_hasCompleted; }
    void SetHasCompleted(bool value) { Change(m_hasCompleted, value); }
    int BranchID() const { return m_branchID; }
    void SetBranchID(int value) { Change(m_branchID, value); }
    bool InGameCrossbowShown() const { return m_inGameCrossbowShown; }
    void SetInGameCrossbowShown(bool value) { Change(m_inGameCrossbowShown, value); }
    bool CompletedShopTutorial() const { return m_completedShopTutorial; }
    void SetCompletedShopTutorial(bool value) { Change(m_completedShopTutorial, value); }
    int ShopTutorialStateValue() const { return m_shopTutorialState; }
    void SetShopTutorialStateValue(int value) { Change(m_shopTutorialState, value); }

    /// Starts the main tutorial over. The branch and the hints that were shown are kept.
    void Reset();

private:
    SaveFields Fields() override;

    int m_stepReached = 0;  ///< The latest step, not the furthest.
    bool m_hasStarted = false;
    bool m_hasCompleted = false;
    int m_branchID = 0;
    bool m_inGameCrossbowShown = false;
    bool m_completedShopTutorial = false;
    int m_shopTutorialState = 0;
};

}  // namespace orvex
