#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class NetworkGrabbable;
class NetworkHand;
class PersonalSpaceInvader;
class SettingsPlayerDataObject;

/// On this device's networked rig: while the player's personal space is switched on, other players and what they
/// hold fade out as they come close. The global keyword is what shows the dither; whatever another player picks up
/// takes the dither from then on, and whatever is let go of loses it.
class PersonalSpaceProtector : public Component {
    DECLARE_TYPE(PersonalSpaceProtector, Component);

public:
    static constexpr const char* kDitherKeyword = "_DITHER_ON";

    /// By the rig, as it is set up.
    void Initialize();
    /// This device's own objects never dither.
    static void SetDitherValuesOnInvader(PersonalSpaceInvader& invader);

private:
    void OnDestroy() override;
    void OnSettingsChanged(SettingsPlayerDataObject& settings);
    void HandleTickGrab(NetworkGrabbable& grabbable, NetworkHand& hand);
    void HandleTickRelease(NetworkGrabbable& grabbable);
    void StopListeningToGrabs();
};

}  // namespace orvex
