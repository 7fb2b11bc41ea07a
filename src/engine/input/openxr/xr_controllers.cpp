/*
 * Describes the game's controls to OpenXR as actions, suggests where they lie on several kinds of
 * controller, and reads them back for each hand. Construction runs in a fixed order: hand paths,
 * actions, suggested bindings, pose spaces, and last the attachment to the session. After that,
 * `Read` syncs the actions once and fills in both hands' states from that sync. It also renews the
 * vibration that `SetVibration` has stored, so a stored value has no effect until the next `Read`
 * with focus.
 */
#include "engine/input/openxr/xr_controllers.h"

#include <span>

#include <fmt/format.h>

#include "engine/math/scalar.h"
#include "engine/system/log.h"

namespace engine::xr {
namespace {

using enum Controllers::Action;

/// OpenXR's grip points along the handle. The game's hand is turned this many degrees lower, roughly where the player
/// aims; rays and the teleport follow OpenXR's aim itself.
constexpr float kHandBelowHandle = 60;
/// Each pulse outlasts a late frame, and still ends if the game hangs.
constexpr XrDuration kPulseNanoseconds = 100'000'000;
// A frequency from 0 to 1 is spread between these two limits.
constexpr float kLowestHertz = 40;
constexpr float kHighestHertz = 320;

// The type must match the state that `ReadOne` queries for the action; rows without one are
// buttons.
struct Definition {
    const char* name;
    const char* title;  ///< Shown where the runtime lets players change the bindings.
    XrActionType type = XR_ACTION_TYPE_BOOLEAN_INPUT;
};

/// In the order of `Action`.
constexpr Definition kDefinitions[] = {
    {"hand_pose", "Hand", XR_ACTION_TYPE_POSE_INPUT},
    {"aim_pose", "Aim", XR_ACTION_TYPE_POSE_INPUT},
    {"vibration", "Vibration", XR_ACTION_TYPE_VIBRATION_OUTPUT},
    {"trigger", "Trigger", XR_ACTION_TYPE_FLOAT_INPUT},
    {"grip", "Grip", XR_ACTION_TYPE_FLOAT_INPUT},
    {"stick", "Stick", XR_ACTION_TYPE_VECTOR2F_INPUT},
    {"stick_click", "Stick click"},
    {"lower_face", "Lower button"},
    {"upper_face", "Upper button"},
    {"menu", "Menu"},
    {"touch_lower_face", "Thumb on the lower button"},
    {"touch_upper_face", "Thumb on the upper button"},
    {"touch_stick", "Thumb on the stick"},
    {"touch_thumb_rest", "Thumb on its rest"},
};
// Catches an action added without a row, but not rows in the wrong order, which would give actions
// each other's names and types.
static_assert(std::size(kDefinitions) == static_cast<std::size_t>(Count));

// A row with a single path binds it on both hands, because `right` defaults to `left`. An action
// with no row for a controller stays inactive there and reads as zero or not held.
struct Binding {
    Controllers::Action action;
    const char* left;          ///< Below the hand's path.
    const char* right = left;  ///< Null where that controller has no such part.
};

// `SuggestBindings` puts these in front of each profile's own rows.
constexpr Binding kEveryController[] = {
    {Pose, "input/grip/pose"}, {Aim, "input/aim/pose"}, {Vibration, "output/haptic"}};

// `Trigger` is a float action on a click here, so the runtime gives it as 0 or 1.
constexpr Binding kSimple[] = {{Trigger, "input/select/click"}, {Menu, "input/menu/click"}};

// The face buttons have different names on the two hands, and the menu button is bound on the left
// alone.
constexpr Binding kTouch[] = {
    {Trigger, "input/trigger/value"},
    {Grip, "input/squeeze/value"},
    {Stick, "input/thumbstick"},
    {StickClick, "input/thumbstick/click"},
    {LowerFace, "input/x/click", "input/a/click"},
    {UpperFace, "input/y/click", "input/b/click"},
    {Menu, "input/menu/click", nullptr},
    {TouchLowerFace, "input/x/touch", "input/a/touch"},
    {TouchUpperFace, "input/y/touch", "input/b/touch"},
    {TouchStick, "input/thumbstick/touch"},
    {TouchThumbRest, "input/thumbrest/touch"},
};

// Both hands have the same button names here, so one path is enough. There is no row for `Menu`,
// which therefore reads as not held.
constexpr Binding kIndex[] = {
    {Trigger, "input/trigger/value"},         {Grip, "input/squeeze/value"},     {Stick, "input/thumbstick"},
    {StickClick, "input/thumbstick/click"},   {LowerFace, "input/a/click"},      {UpperFace, "input/b/click"},
    {TouchLowerFace, "input/a/touch"},        {TouchUpperFace, "input/b/touch"}, {TouchStick, "input/thumbstick/touch"},
    {TouchThumbRest, "input/trackpad/touch"},
};

// The trackpad takes the place of the stick, and the face buttons have no counterpart.
constexpr Binding kWand[] = {
    {Trigger, "input/trigger/value"},     {Grip, "input/squeeze/click"}, {Stick, "input/trackpad"},
    {StickClick, "input/trackpad/click"}, {Menu, "input/menu/click"},    {TouchStick, "input/trackpad/touch"},
};

// The stick is a real one, which leaves the trackpad free: its click is the lower button and its
// touch the thumb rest.
constexpr Binding kMotion[] = {
    {Trigger, "input/trigger/value"},         {Grip, "input/squeeze/click"},       {Stick, "input/thumbstick"},
    {StickClick, "input/thumbstick/click"},   {LowerFace, "input/trackpad/click"}, {Menu, "input/menu/click"},
    {TouchThumbRest, "input/trackpad/touch"},
};

constexpr std::pair<const char*, std::span<const Binding>> kProfiles[] = {
    {"/interaction_profiles/khr/simple_controller", kSimple},
    {"/interaction_profiles/oculus/touch_controller", kTouch},
    {"/interaction_profiles/valve/index_controller", kIndex},
    {"/interaction_profiles/htc/vive_controller", kWand},
    {"/interaction_profiles/microsoft/motion_controller", kMotion},
};

// Serves both as the path that tells the hands apart within an action and as the start of each
// binding's path.
std::string HandPath(ControllerSide side) {
    return side == ControllerSide::Left ? "/user/hand/left" : "/user/hand/right";
}

template <std::size_t N>
void CopyName(char (&to)[N], std::string_view name) {
    // `copy` writes no terminator. A longer name is cut to N - 1 characters, and the zero after it
    // comes from the caller's initialised struct.
    name.copy(to, N - 1);
}

}  // namespace

Controllers::Controllers(const System& system, XrSession session) : m_system(system), m_session(session) {
    // `CreateActions` names these paths as the hands of each action, so they must be known first.
    for (const ControllerSide side : kControllerSides) m_hands[side] = system.Path(HandPath(side));
    CreateActions();
    SuggestBindings();

    const Quat lower = AngleAxis(kHandBelowHandle, kRight);
    for (const ControllerSide side : kControllerSides) {
        // The turn is given in OpenXR's axes, so its x changes sign as in `ToGameAxes`: 60 degrees
        // about the right axis is x = 0.5 and w = 0.866, and goes out as -0.5 and 0.866.
        const XrActionSpaceCreateInfo hand{
            XR_TYPE_ACTION_SPACE_CREATE_INFO, nullptr, Get(Pose), m_hands[side], {{-lower.x, 0, 0, lower.w}, {}}};
        XR_CALL(xrCreateActionSpace, session, &hand, m_spaces[side].Put());
        const XrActionSpaceCreateInfo aim{XR_TYPE_ACTION_SPACE_CREATE_INFO, nullptr, Get(Aim), m_hands[side],
                                          kIdentityPose};
        XR_CALL(xrCreateActionSpace, session, &aim, m_aimSpaces[side].Put());
    }
    const XrActionSet set = m_set;
    const XrSessionActionSetsAttachInfo attach{XR_TYPE_SESSION_ACTION_SETS_ATTACH_INFO, nullptr, 1, &set};
    // This must stay last, as OpenXR takes neither new actions for an attached set nor further
    // suggested bindings.
    XR_CALL(xrAttachSessionActionSets, session, &attach);
}

void Controllers::CreateActions() {
    const XrActionSetCreateInfo setInfo{XR_TYPE_ACTION_SET_CREATE_INFO, nullptr, "play", "Play"};
    XR_CALL(xrCreateActionSet, m_system.Instance(), &setInfo, m_set.Put());
    const XrPath hands[] = {m_hands.left, m_hands.right};
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        // One action covers both hands; listing both paths is what lets `Query` ask for one hand
        // at a time.
        XrActionCreateInfo info{.type = XR_TYPE_ACTION_CREATE_INFO,
                                .actionType = kDefinitions[i].type,
                                .countSubactionPaths = 2,
                                .subactionPaths = hands};
        CopyName(info.actionName, kDefinitions[i].name);
        CopyName(info.localizedActionName, kDefinitions[i].title);
        XR_CALL(xrCreateAction, m_set, &info, &m_actions[i]);
    }
}

void Controllers::SuggestBindings() const {
    for (const auto& [profile, own] : kProfiles) {
        // A later suggestion for the same profile would replace an earlier one, so the shared rows
        // and the profile's own go out together.
        std::vector<XrActionSuggestedBinding> bindings;
        for (const std::span<const Binding> group : {std::span<const Binding>(kEveryController), own}) {
            for (const auto& [action, left, right] : group) {
                bindings.push_back({Get(action), m_system.Path(HandPath(ControllerSide::Left) + "/" + left)});
                // Skips a part that the right controller lacks, such as the menu button in
                // `kTouch`.
                if (right)
                    bindings.push_back({Get(action), m_system.Path(HandPath(ControllerSide::Right) + "/" + right)});
            }
        }
        const XrInteractionProfileSuggestedBinding suggestion{
            XR_TYPE_INTERACTION_PROFILE_SUGGESTED_BINDING, nullptr, m_system.Path(profile),
            static_cast<std::uint32_t>(bindings.size()), bindings.data()};
        // One kind of controller that a runtime does not know is no reason to give up the others.
        if (XR_FAILED(xrSuggestInteractionProfileBindings(m_system.Instance(), &suggestion))) {
            LogWarning("The OpenXR runtime refused the bindings for {}", profile);
        }
    }
}

void Controllers::Read(XrSpace base, XrTime time, PerSide<ControllerState>& states) {
    const XrActiveActionSet active{m_set, XR_NULL_PATH};
    const XrActionsSyncInfo sync{XR_TYPE_ACTIONS_SYNC_INFO, nullptr, 1, &active};
    // Lack of focus is a success code, so it passes `Verify` and is handled here rather than
    // thrown.
    const bool hasFocus = XR_CALL(xrSyncActions, m_session, &sync) != XR_SESSION_NOT_FOCUSED;
    for (const ControllerSide side : kControllerSides) {
        // Everything but the two poses goes back to its default, so a button held when focus or
        // tracking goes away reads as released.
        states[side] = {.connected = false, .pose = states[side].pose, .aim = states[side].aim};
        // Vibration is not renewed without focus either; a pulse that is already running ends by
        // itself.
        if (!hasFocus) continue;
        ReadOne(side, base, time, states[side]);
        SendVibration(side);
    }
}

// The getter passed in decides the type of the state, and `type` must be the tag that belongs to
// it. An inactive action gives a blank state, so callers get zeros without checking `isActive`
// themselves.
template <class State>
State Controllers::Query(XrResult (*get)(XrSession, const XrActionStateGetInfo*, State*), XrStructureType type,
                         Action action, ControllerSide side) const {
    const XrActionStateGetInfo info{XR_TYPE_ACTION_STATE_GET_INFO, nullptr, Get(action), m_hands[side]};
    State state{type};
    Verify(get(m_session, &info, &state), "xrGetActionState");
    return state.isActive ? state : State{type};
}

void Controllers::ReadOne(ControllerSide side, XrSpace base, XrTime time, ControllerState& state) const {
    state.connected = Query(xrGetActionStatePose, XR_TYPE_ACTION_STATE_POSE, Pose, side).isActive;
    if (!state.connected) return;
    // The old aim is stored relative to the old hand, so it is turned into tracking space before
    // the next `Locate` moves the hand. Whatever part of the aim the runtime does not know then
    // stays where it was in the room.
    TrackedPose aim{state.pose.position + state.pose.rotation * state.aim.position,
                    state.pose.rotation * state.aim.rotation};
    Locate(m_spaces[side], base, time, state.pose);
    if (Query(xrGetActionStatePose, XR_TYPE_ACTION_STATE_POSE, Aim, side).isActive) {
        Locate(m_aimSpaces[side], base, time, aim);
        const Quat toHand = Inverse(state.pose.rotation);
        // Back to the hand's own space: with an unturned hand at z = 0.3 and the aim at z = 0.4,
        // the aim lies 0.1 in front. If the aim is inactive, the old offset stays and moves with
        // the hand.
        state.aim = {toHand * (aim.position - state.pose.position), toHand * aim.rotation};
    }

    const auto held = [&](Action action) {
        return Query(xrGetActionStateBoolean, XR_TYPE_ACTION_STATE_BOOLEAN, action, side).currentState != XR_FALSE;
    };
    const auto squeezed = [&](Action action) {
        return Query(xrGetActionStateFloat, XR_TYPE_ACTION_STATE_FLOAT, action, side).currentState;
    };
    const XrVector2f stick = Query(xrGetActionStateVector2f, XR_TYPE_ACTION_STATE_VECTOR2F, Stick, side).currentState;
    state.trigger = squeezed(Trigger);
    state.grip = squeezed(Grip);
    state.stick = {stick.x, stick.y};
    state.stickClick = held(StickClick);
    state.lowerFace = held(LowerFace);
    state.upperFace = held(UpperFace);
    state.menu = held(Menu);
    state.touchesLowerFace = held(TouchLowerFace);
    state.touchesUpperFace = held(TouchUpperFace);
    state.touchesStick = held(TouchStick);
    state.touchesThumbRest = held(TouchThumbRest);
}

void Controllers::SendVibration(ControllerSide side) {
    const auto [frequency, amplitude] = m_vibrations[side];
    const XrHapticActionInfo info{XR_TYPE_HAPTIC_ACTION_INFO, nullptr, Get(Vibration), m_hands[side]};
    if (amplitude > 0) {
        // Zero leaves the choice to the runtime; otherwise 0.5, for example, becomes 180 Hz.
        const float hertz = frequency > 0 ? Lerp(kLowestHertz, kHighestHertz, frequency) : XR_FREQUENCY_UNSPECIFIED;
        const XrHapticVibration pulse{XR_TYPE_HAPTIC_VIBRATION, nullptr, kPulseNanoseconds, hertz, amplitude};
        // Sent again with each read, and each pulse replaces the one before. At 72 frames a second
        // a pulse of 0.1 seconds spans about seven frames, so the vibration feels unbroken.
        XR_CALL(xrApplyHapticFeedback, m_session, &info, reinterpret_cast<const XrHapticBaseHeader*>(&pulse));
    } else if (m_isVibrating[side]) {
        XR_CALL(xrStopHapticFeedback, m_session, &info);
    }
    m_isVibrating[side] = amplitude > 0;
}

}  // namespace engine::xr
