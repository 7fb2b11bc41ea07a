#pragma once

#include "core/types/hand_side.h"
#include "multiplayer/pad/synced_pad_controller_base.h"
#include "ui/pad/device/i_pad_controller.h"

namespace engine {
class TextGraphic;
}

namespace orvex {

class Armory;
class PadInputDetectionTrigger;
class PadUIController;
class PlayerData;

/// The owner's model of a networked pad: the screen with its panels, poked by the other hand, the hologram on the
/// wrist while it rests, and the analytics of its use. The screen moves in world space, after the holding hand.
class SyncedPadControllerLocal : public SyncedPadControllerBase, public IPadController, public INetworkedPad {
    DECLARE_TYPE(SyncedPadControllerLocal, SyncedPadControllerBase, IPadController, INetworkedPad);

public:
    // IPadController.
    Object& Transform() const override { return Owner(); }
    bool InDetectionTrigger() const override;
    Ref<IHand> InteractionHand() const override;
    PadInput& Input() const override;
    EventList<>& OnGrabbed() override { return m_onGrabbed; }
    EventList<>& OnReleased() override { return m_onReleaseStarted; }
    Ref<IGrabbable> Grabbable() const override;

    /// Lets go of the pad as the settings button does.
    void ClosePad() override;

    /// Seconds that it has been open, teleports left out.
    float TimeOpen() const { return m_timeOpen; }

    void PadSpawned() override;
    void PadRender() override;
    void Open(NetworkHand& hand) override;
    void Close() override;
    void CloseImmediately(bool init) override;
    void SetPadVisuals(bool value) override;

    /// Opens and closes it once, so that the armory builds its lists while the screen is up.
    Routine OpenClosePadToInitialize();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    /// The data and the hands of the player whose pad it is: its `NetworkPlayer`'s, or those on its networked object.
    Ref<PlayerData> PlayersData() const;
    Ref<NetworkHand> PlayersHand(HandSide side) const;
    /// Puts the screen on the holding hand.
    void FollowHoldingHand();

    Ref<Object> m_hologram;   ///< Optional: shown while the pad rests.
    Ref<Armory> m_padArmory;  ///< Optional.
    Ref<PadInputDetectionTrigger> m_detectionTrigger;
    Ref<Object> m_padCanvasTransform;
    EventList<> m_onGrabbed;
    EventList<> m_onReleaseStarted;
    EventList<> m_onReleaseCompleted;
    Ref<TextGraphic> m_buildInfoText;  ///< Optional.

    Ref<PadInput> m_padInput;
    Ref<PadUIController> m_padUIController;  ///< Optional.
    Ref<Object> m_currentFollowTransform;
    float m_timeOpen = 0;  ///< Seconds.
};

}  // namespace orvex
