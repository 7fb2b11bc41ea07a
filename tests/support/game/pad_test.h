#pragma once

#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "support/game/rig_test.h"
#include "ui/pad/device/pad_controller.h"
#include "ui/pad/panels/pad_ui_controller.h"

namespace orvex {

/// A test whose rig has the pad, stored and past its start-up, with the weapons, missions and areas that it shows.
class PadTest : public RigTest {
public:
    using PanelType = PadPanelType;

    PadTest() { StartPad(); }

    /// For a test that has restarted the runtime and the rig.
    void StartPad();
    /// Replaces the rig. Runs no frame.
    void SpawnRigWithPad();

    static PadController& Pad() { return *Rig().m_pad.As<PadController>(); }
    static PadUIController& Screen() { return *Pad().m_padUIController; }
    static SettingsPlayerDataObject& Settings() {
        return PlayerDataManager::Instance().Get<SettingsPlayerDataObject>();
    }
    static bool IsPadHeld() { return static_cast<bool>(Pad().InteractionHand()); }
    /// The first object on the screen at the end of that path, which may begin at any depth. An active one is
    /// preferred.
    static Object& Control(std::string_view path);
    static std::string TextOf(std::string_view path);

    void PressMenuButton() { Click(kLeftHand, ControllerButton::Menu); }
    /// Opens the pad if need be, switches to the panel and lets it settle.
    void Show(PanelType panel);

    /// Moves the poking fingertip in a straight line, to metres along the screen's axes from a control's middle.
    void MoveFingertip(const Object& control, Vec3 offset, float seconds = 0.1F);
    void Poke(const Object& control) { Drag(control, {}); }
    void Poke(std::string_view path) { Poke(Control(path)); }
    void Drag(const Object& control, Vec2 by);

private:
    void MoveFingertipTo(Vec3 onScreen, float seconds);
};

}  // namespace orvex
