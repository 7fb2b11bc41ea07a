/*
 * Holds developer switches and test values as plain members with inline getters and setters. Each
 * setter hands its member and the new value to Change, with no range check and no effect on
 * related settings. The initial values hold for a new object until a setter or a load replaces
 * them. The two optional leaderboard lists have no setter, and are reached for saving and loading
 * through Fields.
 */
#pragma once

#include "core/saves/player_data_object.h"
#include "core/types/leaderboard_entry.h"

namespace orvex {

/// Switches for developers.
class DebugPlayerDataObject : public PlayerDataObject {
public:
    bool ArrowTrajectoryEnabled() const { return m_arrowTrajectoryEnabled; }
    void SetArrowTrajectoryEnabled(bool value) { Change(m_arrowTrajectoryEnabled, value); }
    int TeleportHand() const { return m_teleportHand; }
    // Any int is accepted, as it is for the snap turn hand and the locomotion mode, so code that
    // reads these must cope with numbers it does not know.
    void SetTeleportHand(int value) { Change(m_teleportHand, value); }
    int SnapTurnHand() const { return m_snapTurnHand; }
    void SetSnapTurnHand(int value) { Change(m_snapTurnHand, value); }
    int LocomotionMode() const { return m_locomotionMode; }
    void SetLocomotionMode(int value) { Change(m_locomotionMode, value); }
    bool PostProcessingEnabled() const { return m_postProcessingEnabled; }
    void SetPostProcessingEnabled(bool value) { Change(m_postProcessingEnabled, value); }
    float RenderScale() const { return m_renderScale; }
    // Takes the scale as given; it is not clamped, and zero does not fall back to the default of
    // 1.
    void SetRenderScale(float value) { Change(m_renderScale, value); }
    bool ControllersVibrationsEnabled() const { return m_controllersVibrationsEnabled; }
    void SetControllersVibrationsEnabled(bool value) { Change(m_controllersVibrationsEnabled, value); }
    bool PoolingConsoleEnabled() const { return m_poolingConsoleEnabled; }
    void SetPoolingConsoleEnabled(bool value) { Change(m_poolingConsoleEnabled, value); }
    bool MultiplayerStatsEnabled() const { return m_multiplayerStatsEnabled; }
    void SetMultiplayerStatsEnabled(bool value) { Change(m_multiplayerStatsEnabled, value); }
    bool MultiplayerEnableBowResimulations() const { return m_multiplayerEnableBowResimulations; }
    void SetMultiplayerEnableBowResimulations(bool value) { Change(m_multiplayerEnableBowResimulations, value); }
    bool MultiplayerEnableGrabbableResimulations() const { return m_multiplayerEnableGrabbableResimulations; }
    void SetMultiplayerEnableGrabbableResimulations(bool value) {
        Change(m_multiplayerEnableGrabbableResimulations, value);
    }
    bool MultiplayerEnablePulling() const { return m_multiplayerEnablePulling; }
    void SetMultiplayerEnablePulling(bool value) { Change(m_multiplayerEnablePulling, value); }
    bool EnableFruitBasketSpawning() const { return m_enableFruitBasketSpawning; }
    void SetEnableFruitBasketSpawning(bool value) { Change(m_enableFruitBasketSpawning, value); }
    bool EnableFruitSpawning() const { return m_enableFruitSpawning; }
    void SetEnableFruitSpawning(bool value) { Change(m_enableFruitSpawning, value); }
    bool EnableRackSpawning() const { return m_enableRackSpawning; }
    void SetEnableRackSpawning(bool value) { Change(m_enableRackSpawning, value); }
    bool NetworkConditionEnabled() const { return m_networkConditionEnabled; }
    void SetNetworkConditionEnabled(bool value) { Change(m_networkConditionEnabled, value); }
    float NetworkConditionMinDelay() const { return m_networkConditionMinDelay; }
    // Does not look at the maximum. With the defaults of 0.01 and 0.1, setting the minimum to 0.5
    // leaves it above the maximum until the caller raises that too.
    void SetNetworkConditionMinDelay(float value) { Change(m_networkConditionMinDelay, value); }
    float NetworkConditionMaxDelay() const { return m_networkConditionMaxDelay; }
    void SetNetworkConditionMaxDelay(float value) { Change(m_networkConditionMaxDelay, value); }
    float NetworkConditionDelayPeriod() const { return m_networkConditionDelayPeriod; }
    void SetNetworkConditionDelayPeriod(float value) { Change(m_networkConditionDelayPeriod, value); }
    bool UseDebugAgeRestriction() const { return m_useDebugAgeRestriction; }
    // The flag and the value are stored apart, so changing one leaves the other as it was, and a
    // value of false can be told from an override that is switched off.
    void SetUseDebugAgeRestriction(bool value) { Change(m_useDebugAgeRestriction, value); }
    bool DebugAgeRestrictionValue() const { return m_debugAgeRestrictionValue; }
    void SetDebugAgeRestrictionValue(bool value) { Change(m_debugAgeRestrictionValue, value); }

    /// The signed-in user's row among the made-up entries around the user, if there is one.
    const LeaderboardEntry* LocalPlayerLeaderboardEntry() const;

private:
    // Private here, yet the base class can still call it, since it is virtual. A new member below
    // also needs an entry in its list.
    SaveFields Fields() override;

    bool m_arrowTrajectoryEnabled = true;
    int m_teleportHand = 0;
    int m_snapTurnHand = 0;
    int m_locomotionMode = 0;
    bool m_postProcessingEnabled = false;
    float m_renderScale = 1;
    bool m_controllersVibrationsEnabled = true;
    bool m_poolingConsoleEnabled = false;
    bool m_multiplayerStatsEnabled = false;
    bool m_multiplayerEnableBowResimulations = true;
    bool m_multiplayerEnableGrabbableResimulations = true;
    bool m_multiplayerEnablePulling = true;
    bool m_enableFruitBasketSpawning = true;
    bool m_enableFruitSpawning = true;
    bool m_enableRackSpawning = true;
    // Off at first, while the delays below already have values, so switching on this flag alone
    // goes with 0.01, 0.1 and 3.
    bool m_networkConditionEnabled = false;
    float m_networkConditionMinDelay = 0.01F;
    float m_networkConditionMaxDelay = 0.1F;
    float m_networkConditionDelayPeriod = 3;
    bool m_useDebugAgeRestriction = false;
    bool m_debugAgeRestrictionValue = false;
    // No value is different from an empty list: the first means that no list has been supplied,
    // the second that one was supplied without rows.
    std::optional<std::vector<LeaderboardEntry>> m_fakeGlobalLeaderboardEntries;
    // The list that LocalPlayerLeaderboardEntry searches; the global list above plays no part in
    // that lookup.
    std::optional<std::vector<LeaderboardEntry>> m_fakeAroundUserLeaderboardEntries;
};

}  // namespace orvex
