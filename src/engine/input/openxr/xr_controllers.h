#pragma once

#include <array>

#include "engine/input/openxr/xr_system.h"

namespace engine::xr {

/// The two hand controllers, as actions that the runtime binds to whatever the player holds.
class Controllers {
public:
    enum class Action {
        Pose,
        Aim,
        Vibration,
        Trigger,
        Grip,
        Stick,
        StickClick,
        LowerFace,
        UpperFace,
        Menu,
        TouchLowerFace,
        TouchUpperFace,
        TouchStick,
        TouchThumbRest,
        Count,
    };

    /// Attaches its actions to the session, which can be done once.
    Controllers(const System& system, XrSession session);

    /// A controller that is lost, or that the game has no focus for, reads as not connected and keeps its last pose.
    void Read(XrSpace base, XrTime time, PerSide<ControllerState>& states);
    /// It is sent, and kept going, by `Read`.
    void SetVibration(ControllerSide side, ControllerVibration vibration) { m_vibrations[side] = vibration; }

private:
    void CreateActions();
    void SuggestBindings() const;
    void ReadOne(ControllerSide side, XrSpace base, XrTime time, ControllerState& state) const;
    void SendVibration(ControllerSide side);
    XrAction Get(Action action) const { return m_actions[static_cast<std::size_t>(action)]; }

    template <class State>
    State Query(XrResult (*get)(XrSession, const XrActionStateGetInfo*, State*), XrStructureType type, Action action,
                ControllerSide side) const;

    const System& m_system;
    XrSession m_session;
    Handle<XrActionSet, xrDestroyActionSet> m_set;
    std::array<XrAction, static_cast<std::size_t>(Action::Count)> m_actions{};  ///< They end with their set.
    PerSide<XrPath> m_hands;
    PerSide<Space> m_spaces;
    PerSide<Space> m_aimSpaces;
    PerSide<ControllerVibration> m_vibrations;
    PerSide<bool> m_isVibrating;
};

}  // namespace engine::xr
