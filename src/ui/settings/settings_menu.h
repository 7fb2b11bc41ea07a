#pragma once

#include "ui/settings/settings_controls.h"

namespace orvex {

/// The free-standing settings, on a long press of the settings button. While open they hide the world and hold the
/// player still.
class SettingsMenu : public SettingsControls {
    DECLARE_TYPE(SettingsMenu, SettingsControls);

public:
    static inline PerRun<Ref<SettingsMenu>> Instance;

    /// Whether there is a menu and it is open.
    static bool IsShowing() { return Instance && Instance->IsActive(); }

    bool IsActive() const { return m_isActive; }
    bool CanSettingsBeOpenOrClosed() const;
    /// A call that changes nothing is ignored.
    void SetActive(bool active);
    void OnButtonPress();
    void ToggleMenu() { SetActive(!m_isActive); }
    void Exit();

    /// `location` is an `AreaType`. The menu closes in the dark.
    void TeleportTo(int location);
    void QuitGame();

    void SetBlinkDashToggles(LocomotionMode mode);
    void SetBowAutoReleaseToggle(bool isOn);
    void SetBowTrajectoryLine(bool isOn);
    void SetFlipMovementHands(bool flip);

private:
    /// The settings whose changes are reported.
    struct Snapshot {
        static Snapshot Take();

        float musicVolume = 0;
        float sfxVolume = 0;
        LocomotionMode locomotionMode{};
        PullingRange pullingRange{};
        bool autoRelease = false;
        bool trajectoryLine = false;
        bool flipMovementHands = false;
    };

    void OnCreate() override;
    void OnStart() override { ApplyVolumes(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Open();
    void Close();
    void ShowSavedValues();
    void PlaceBeforePlayer();
    void ReleasePlayer();
    void SetShown(bool shown);
    void EmitSettingsChangedEvents() const;

    float m_menusDistanceFromPlayer = 1.5F;
    Ref<Object> m_settingsMenu;
    Ref<Object> m_visionBlocker;  ///< Put around the head.
    LayerMask m_cameraCullingMaskWhenInSettings;
    EventList<> m_onSettingsClosed;

    bool m_isActive = false;
    LayerMask m_originalCameraCullingMask;
    LayerMask m_originalUiInteractionLayers;
    Snapshot m_original;
};

}  // namespace orvex
