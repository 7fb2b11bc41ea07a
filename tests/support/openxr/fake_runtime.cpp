// An OpenXR runtime with one session, one action set and no hardware. Like a real one, it refuses calls out of order.

#include "fake_runtime.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <list>
#include <span>

#include <epoxy/gl.h>

#define XR_USE_GRAPHICS_API_OPENGL
#include <openxr/openxr_platform.h>

namespace {

// The recommended width and height of an eye's picture. A swapchain still gets whatever size its
// creator asks for.
constexpr std::uint32_t kEyeSize = 96;
constexpr float kHalfEyeDistance = 0.032f;
/// How far above the floor the LOCAL space begins.
constexpr float kLocalHeight = 1.7f;
constexpr std::string_view kProfileInUse = "/interaction_profiles/oculus/touch_controller";
// The index of a hand here is its number everywhere else: 0 is left and 1 is right, as in
// `FakeHeadset::controllers`.
constexpr std::array<std::string_view, 2> kHands{"/user/hand/left", "/user/hand/right"};

// Holds full paths such as "/user/hand/left/input/trigger/value", and those of the profile in use
// alone.
struct Action {
    std::vector<std::string> bindings;
};

// Either a reference space, with no action and a hand of -1, or an action space, with both set and
// `reference` left at zero.
struct Space {
    XrReferenceSpaceType reference{};
    int hand = -1;  ///< Of an action space.
    XrPosef offset{};
    const Action* action = nullptr;
};

// Three textures used in turn. Each image goes from Released to Acquired to Waited and back, and
// `current` is the one last acquired, which is what `Show` reads.
struct Swapchain {
    enum class Step { Released, Acquired, Waited };
    std::array<GLuint, 3> textures{};
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t current = 0;
    Step step = Step::Released;
};

// What the runtime remembers between calls. `CreateInstance` resets it, whereas the settings and
// records in `FakeHeadset` outlive an instance.
struct State {
    // An XrPath is an index into this list. The first entry keeps index 0, which is XR_NULL_PATH,
    // from going to a path added later.
    std::vector<std::string> paths{""};
    // Handles are the addresses of elements, so these have to be lists: a vector would move its
    // elements as it grew and leave the handles dangling.
    std::list<Action> actions;
    std::list<Space> spaces;
    std::list<Swapchain> swapchains;
    std::deque<XrEventDataBuffer> events;
    XrSessionState session = XR_SESSION_STATE_UNKNOWN;
    // The display time of the latest frame, in nanoseconds. `WaitFrame` alone advances it, and
    // locating things or ending a frame requires exactly this value.
    XrTime time = 1'000'000'000;
    bool askedRequirements = false;
    bool isAttached = false;
    bool isRunning = false;
    bool isExiting = false;
    // Set by `WaitFrame` and cleared by `BeginFrame`, which sets `isInFrame` until `EndFrame`.
    // Together they enforce the order of wait, begin and end.
    bool hasWaited = false;
    bool isInFrame = false;
} state;

FakeHeadset& Fake() { return FakeHeadset::Get(); }

// Returns from the function that uses it, after noting the function and the condition as text,
// such as "SyncActions needs state.isAttached".
#define REQUIRE(condition, error)                                                \
    if (!(condition)) {                                                          \
        Fake().refusals.push_back(std::string(__func__) + " needs " #condition); \
        return error;                                                            \
    }
// Losing the session is something the test brings about, not a mistake by the caller, so it adds
// nothing to the refusals.
#define REQUIRE_SESSION() \
    if (Fake().isLost) return XR_ERROR_SESSION_LOST

// Names are noted without the "xr" prefix, as `__func__` gives them: "BeginSession".
XrResult Milestone(const char* name) {
    Fake().milestones.emplace_back(name);
    return XR_SUCCESS;
}

// Makes the object's own address its handle. Ownership stays here, so the object has to stay in
// place for as long as the handle is used.
template <class Handle, class T>
XrResult Give(Handle* handle, T& object) {
    *handle = reinterpret_cast<Handle>(&object);
    return XR_SUCCESS;
}

// The reverse of `Give`. Nothing checks the type, so T must be that of the object the handle was
// made from.
template <class T, class Handle>
T& Of(Handle handle) {
    return *reinterpret_cast<T*>(handle);
}

// OpenXR's way of returning arrays in two calls: a capacity of 0 asks for the count alone. Asking
// for three items with room for two sets the count to 3, copies nothing and fails.
template <class T>
XrResult List(std::initializer_list<T> items, std::uint32_t capacity, std::uint32_t* count, T* out) {
    *count = items.size();
    if (capacity == 0) return XR_SUCCESS;
    if (capacity < items.size()) return XR_ERROR_SIZE_INSUFFICIENT;
    std::ranges::copy(items, out);
    return XR_SUCCESS;
}

// Copies the event to the start of a zeroed buffer at the end of the queue. The caller reads its
// type first to learn what the rest holds.
template <class Event>
void Post(const Event& event) {
    std::memcpy(&state.events.emplace_back(), &event, sizeof event);
}

// Changes the state and queues its event together, so that the two agree. It accepts any
// transition, and leaves the path through the states to its callers.
void Enter(XrSessionState next) {
    state.session = next;
    Post(XrEventDataSessionStateChanged{XR_TYPE_EVENT_DATA_SESSION_STATE_CHANGED, nullptr,
                                        reinterpret_cast<XrSession>(&state.session), next, state.time});
}

// The quaternion product, which rotates by `b` first and by `a` second. The order of the arguments
// matters.
XrQuaternionf Times(XrQuaternionf a, XrQuaternionf b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Takes a pose given relative to `outer` into the space `outer` is given in. With a head at (0,
// 1.7, 0), a point 0.032 to its right is at (0.032, 1.7, 0), or at (0, 1.7, -0.032) once the head
// has turned 90 degrees to the left.
XrPosef Then(const XrPosef& outer, const XrPosef& inner) {
    const XrQuaternionf q = outer.orientation;
    // Rotates the position as a quaternion with a w of 0. The conjugate stands in for the inverse,
    // which holds only for orientations of unit length.
    const XrQuaternionf p =
        Times(Times(q, {inner.position.x, inner.position.y, inner.position.z, 0}), {-q.x, -q.y, -q.z, q.w});
    return {Times(q, inner.orientation), {outer.position.x + p.x, outer.position.y + p.y, outer.position.z + p.z}};
}

/// The base spaces here differ only in height.
XrPosef In(XrSpace base, XrPosef pose) {
    const Space& space = Of<Space>(base);
    // Poses are kept above the floor, so a head at 1.7 has a height of 0 in LOCAL and 1.7 in
    // STAGE, and a grip at 1.1 is at -0.6 in LOCAL.
    pose.position.y -= space.offset.position.y + (space.reference == XR_REFERENCE_SPACE_TYPE_LOCAL ? kLocalHeight : 0);
    return pose;
}

// Any path other than the left hand's counts as the right hand. A number that `StringToPath` has
// not given out makes `at` throw.
int HandOf(XrPath path) { return state.paths.at(path) == kHands[0] ? 0 : 1; }

/// Whether the action is bound on that hand's controller; `value` is that of the input whose path ends in `suffix`.
bool Read(const XrActionStateGetInfo& info, const char* suffix, float& value) {
    const int hand = HandOf(info.subactionPath);
    FakeHeadset::Controller& controller = Fake().controllers[hand];
    // Set before the early return, so an inactive input reads as 0 and not as what the caller had
    // there.
    value = 0;
    if (!controller.isPresent || state.session != XR_SESSION_STATE_FOCUSED) return false;
    for (const std::string& binding : Of<Action>(info.action).bindings) {
        if (!binding.starts_with(kHands[hand])) continue;
        // The hand and its slash are cut off: "/user/hand/left/input/trigger/value" looks up
        // "input/trigger/value". An input the test has not set is added with a value of 0. The
        // first binding for the hand decides.
        value = controller.inputs[binding.substr(kHands[hand].size() + 1) + suffix];
        return true;
    }
    return false;
}

// The instance.

XrResult EnumerateInstanceExtensionProperties(const char*, std::uint32_t capacity, std::uint32_t* count,
                                              XrExtensionProperties* out) {
    return List<XrExtensionProperties>(
        {{XR_TYPE_EXTENSION_PROPERTIES, nullptr, XR_KHR_OPENGL_ENABLE_EXTENSION_NAME, 1},
         {XR_TYPE_EXTENSION_PROPERTIES, nullptr, XR_EXT_PERFORMANCE_SETTINGS_EXTENSION_NAME, 1}},
        capacity, count, out);
}

XrResult CreateInstance(const XrInstanceCreateInfo*, XrInstance* instance) {
    // Everything from an earlier instance is dropped, its handles included. Settings of the
    // headset survive, so a test can make them before the game starts.
    state = {};
    return Give(instance, state);
}

XrResult DestroyInstance(XrInstance) { return Milestone(__func__); }

XrResult GetSystem(XrInstance, const XrSystemGetInfo*, XrSystemId* id) {
    *id = 1;
    // An unplugged headset is an ordinary answer that a game must cope with, so it is not noted as
    // a refusal.
    return Fake().isPluggedIn ? XR_SUCCESS : XR_ERROR_FORM_FACTOR_UNAVAILABLE;
}

XrResult GetSystemProperties(XrInstance, XrSystemId, XrSystemProperties* properties) {
    std::strcpy(properties->systemName, "Fake headset");
    return XR_SUCCESS;
}

XrResult StringToPath(XrInstance, const char* text, XrPath* path) {
    *path = std::ranges::find(state.paths, text) - state.paths.begin();
    // A search that finds nothing gives the index one past the end, which is where the text is now
    // added. With three paths known, a new one gets 3.
    if (*path == state.paths.size()) state.paths.emplace_back(text);
    return XR_SUCCESS;
}

XrResult PollEvent(XrInstance, XrEventDataBuffer* event) {
    if (state.events.empty()) return XR_EVENT_UNAVAILABLE;
    *event = state.events.front();
    state.events.pop_front();
    return XR_SUCCESS;
}

XrResult GetOpenGLGraphicsRequirementsKHR(XrInstance, XrSystemId, XrGraphicsRequirementsOpenGLKHR* required) {
    // `CreateSession` refuses to go on until this call has been made, as OpenXR demands.
    state.askedRequirements = true;
    required->minApiVersionSupported = XR_MAKE_VERSION(3, 3, 0);
    required->maxApiVersionSupported = XR_MAKE_VERSION(4, 6, 0);
    return XR_SUCCESS;
}

XrResult EnumerateViewConfigurationViews(XrInstance, XrSystemId, XrViewConfigurationType, std::uint32_t capacity,
                                         std::uint32_t* count, XrViewConfigurationView* out) {
    // For width and height alike, the recommended size comes before the maximum, and last come the
    // recommended and maximum sample counts.
    const XrViewConfigurationView view{XR_TYPE_VIEW_CONFIGURATION_VIEW, nullptr, kEyeSize, 1024, kEyeSize, 1024, 1, 1};
    return List({view, view}, capacity, count, out);
}

XrResult EnumerateEnvironmentBlendModes(XrInstance, XrSystemId, XrViewConfigurationType, std::uint32_t capacity,
                                        std::uint32_t* count, XrEnvironmentBlendMode* out) {
    return List({XR_ENVIRONMENT_BLEND_MODE_OPAQUE}, capacity, count, out);
}

// The session.

XrResult CreateSession(XrInstance, const XrSessionCreateInfo* info, XrSession* session) {
    REQUIRE(state.askedRequirements, XR_ERROR_GRAPHICS_REQUIREMENTS_CALL_MISSING);
    // Only the first structure of the chain is looked at, so the OpenGL binding for X11 has to
    // come before any other.
    REQUIRE(info->next &&
                static_cast<const XrBaseInStructure*>(info->next)->type == XR_TYPE_GRAPHICS_BINDING_OPENGL_XLIB_KHR,
            XR_ERROR_GRAPHICS_DEVICE_INVALID);
    // Both events are waiting when the call returns, so the game's first polls see IDLE and then
    // READY.
    Enter(XR_SESSION_STATE_IDLE);
    Enter(XR_SESSION_STATE_READY);
    // The same address goes into the state events, so a game can compare their session with its
    // own.
    return Give(session, state.session);
}

XrResult DestroySession(XrSession) { return Milestone(__func__); }

XrResult BeginSession(XrSession, const XrSessionBeginInfo*) {
    // The state stays READY until the first frame ends, so `isRunning` is what catches a second
    // begin.
    REQUIRE(state.session == XR_SESSION_STATE_READY && !state.isRunning, XR_ERROR_SESSION_NOT_READY);
    state.isRunning = true;
    return Milestone(__func__);
}

XrResult RequestExitSession(XrSession) {
    REQUIRE_SESSION();
    REQUIRE(state.isRunning, XR_ERROR_SESSION_NOT_RUNNING);
    // Tells `EndSession` that the game wants to leave. When the test itself stops the session, it
    // goes back to IDLE and no further.
    state.isExiting = true;
    Fake().MoveTo(XR_SESSION_STATE_STOPPING);
    return Milestone(__func__);
}

XrResult EndSession(XrSession) {
    REQUIRE(state.session == XR_SESSION_STATE_STOPPING, XR_ERROR_SESSION_NOT_STOPPING);
    // A frame left open is forgotten, or the first wait of a session begun again would be refused.
    state.isRunning = state.hasWaited = state.isInFrame = false;
    Enter(XR_SESSION_STATE_IDLE);
    if (state.isExiting) Enter(XR_SESSION_STATE_EXITING);
    return Milestone(__func__);
}

XrResult PerfSettingsSetPerformanceLevelEXT(XrSession, XrPerfSettingsDomainEXT domain, XrPerfSettingsLevelEXT level) {
    if (Fake().refusesLevels) return XR_ERROR_FUNCTION_UNSUPPORTED;
    // Levels for other domains are accepted but not kept.
    if (domain == XR_PERF_SETTINGS_DOMAIN_CPU_EXT) Fake().cpuLevel = level;
    return XR_SUCCESS;
}

// Spaces.

XrResult EnumerateReferenceSpaces(XrSession, std::uint32_t capacity, std::uint32_t* count, XrReferenceSpaceType* out) {
    // STAGE is offered under the same condition that `CreateReferenceSpace` checks, so a game that
    // chooses from this list is not refused.
    if (!Fake().knowsFloor)
        return List({XR_REFERENCE_SPACE_TYPE_VIEW, XR_REFERENCE_SPACE_TYPE_LOCAL}, capacity, count, out);
    return List({XR_REFERENCE_SPACE_TYPE_VIEW, XR_REFERENCE_SPACE_TYPE_LOCAL, XR_REFERENCE_SPACE_TYPE_STAGE}, capacity,
                count, out);
}

XrResult CreateReferenceSpace(XrSession, const XrReferenceSpaceCreateInfo* info, XrSpace* space) {
    REQUIRE(Fake().knowsFloor || info->referenceSpaceType != XR_REFERENCE_SPACE_TYPE_STAGE,
            XR_ERROR_REFERENCE_SPACE_UNSUPPORTED);
    return Give(space, state.spaces.emplace_back(Space{info->referenceSpaceType, -1, info->poseInReferenceSpace}));
}

XrResult CreateActionSpace(XrSession, const XrActionSpaceCreateInfo* info, XrSpace* space) {
    // The space points to its action and does not copy the bindings, so those suggested after this
    // call still decide between grip and aim.
    return Give(space, state.spaces.emplace_back(
                           Space{{}, HandOf(info->subactionPath), info->poseInActionSpace, &Of<Action>(info->action)}));
}

XrResult DestroySpace(XrSpace) { return XR_SUCCESS; }

/// The grip, or the aim where the space's action is bound to it.
const XrPosef& PoseOf(const Space& space) {
    // Needs an action space: a hand of -1 is no index. `LocateSpace` checks for that before it
    // calls.
    const FakeHeadset::Controller& controller = Fake().controllers[space.hand];
    for (const std::string& binding : space.action->bindings)
        if (binding.starts_with(kHands[space.hand]) && binding.ends_with("/aim/pose")) return controller.aim;
    return controller.grip;
}

XrResult LocateSpace(XrSpace handle, XrSpace base, XrTime time, XrSpaceLocation* location) {
    // Only the time from the latest `WaitFrame` will do, which shows up a game that holds on to an
    // older frame's time.
    REQUIRE(time == state.time, XR_ERROR_TIME_INVALID);
    const Space& space = Of<Space>(handle);
    // The space's own offset applies in the frame of the head or hand, so it turns with it. The
    // height of the base is taken off last.
    location->pose = In(base, Then(space.hand < 0 ? Fake().head : PoseOf(space), space.offset));
    location->locationFlags = XR_SPACE_LOCATION_ORIENTATION_VALID_BIT | XR_SPACE_LOCATION_POSITION_VALID_BIT;
    return XR_SUCCESS;
}

XrResult LocateViews(XrSession, const XrViewLocateInfo* info, XrViewState* viewState, std::uint32_t capacity,
                     std::uint32_t* count, XrView* out) {
    REQUIRE(info->displayTime == state.time, XR_ERROR_TIME_INVALID);
    viewState->viewStateFlags = XR_VIEW_STATE_ORIENTATION_VALID_BIT | XR_VIEW_STATE_POSITION_VALID_BIT;
    // The eyes are offset within the head's frame, so they swing round as it turns. Each sees
    // further outwards than inwards, so swapped eyes show in the angles.
    const auto eye = [&](float x, float left, float right) {
        return XrView{XR_TYPE_VIEW,
                      nullptr,
                      In(info->space, Then(Fake().head, {{0, 0, 0, 1}, {x, 0, 0}})),
                      {left, right, 0.8f, -0.8f}};
    };
    return List({eye(-kHalfEyeDistance, -0.9f, 0.7f), eye(kHalfEyeDistance, -0.7f, 0.9f)}, capacity, count, out);
}

// Actions.

XrResult CreateActionSet(XrInstance, const XrActionSetCreateInfo*, XrActionSet* set) {
    // There is one set, so the list of actions serves as its handle.
    return Give(set, state.actions);
}

XrResult DestroyActionSet(XrActionSet) { return XR_SUCCESS; }

XrResult CreateAction(XrActionSet, const XrActionCreateInfo*, XrAction* action) {
    REQUIRE(!state.isAttached, XR_ERROR_ACTIONSETS_ALREADY_ATTACHED);
    return Give(action, state.actions.emplace_back());
}

XrResult SuggestInteractionProfileBindings(XrInstance, const XrInteractionProfileSuggestedBinding* suggestion) {
    REQUIRE(!state.isAttached, XR_ERROR_ACTIONSETS_ALREADY_ATTACHED);
    // Suggestions for other controllers succeed without effect, so a game can offer bindings for
    // each profile it supports.
    if (state.paths.at(suggestion->interactionProfile) != kProfileInUse) return XR_SUCCESS;
    // Paths are kept as text, because `Read` and `PoseOf` match them by how they begin and end.
    for (const auto& [action, path] : std::span(suggestion->suggestedBindings, suggestion->countSuggestedBindings))
        Of<Action>(action).bindings.push_back(state.paths.at(path));
    return XR_SUCCESS;
}

XrResult AttachSessionActionSets(XrSession, const XrSessionActionSetsAttachInfo*) {
    REQUIRE(!state.isAttached, XR_ERROR_ACTIONSETS_ALREADY_ATTACHED);
    // Freezes the actions and their bindings until the next `CreateInstance`.
    state.isAttached = true;
    return XR_SUCCESS;
}

XrResult SyncActions(XrSession, const XrActionsSyncInfo*) {
    REQUIRE(state.isAttached, XR_ERROR_ACTIONSET_NOT_ATTACHED);
    // XR_SESSION_NOT_FOCUSED is a success code, so a check for failure lets it pass. Nothing is
    // latched here: the getters read the controllers as they are when called.
    return state.session == XR_SESSION_STATE_FOCUSED ? XR_SUCCESS : XR_SESSION_NOT_FOCUSED;
}

XrResult GetActionStatePose(XrSession, const XrActionStateGetInfo* info, XrActionStatePose* pose) {
    float unused = 0;
    // Only whether a binding exists matters here. The pose itself comes from `LocateSpace`.
    pose->isActive = Read(*info, "", unused);
    return XR_SUCCESS;
}

XrResult GetActionStateBoolean(XrSession, const XrActionStateGetInfo* info, XrActionStateBoolean* button) {
    float value = 0;
    button->isActive = Read(*info, "", value);
    // An analogue input counts as pressed above the middle: 0.6 is pressed and 0.5 is not.
    button->currentState = value > 0.5f;
    return XR_SUCCESS;
}

XrResult GetActionStateFloat(XrSession, const XrActionStateGetInfo* info, XrActionStateFloat* axis) {
    axis->isActive = Read(*info, "", axis->currentState);
    return XR_SUCCESS;
}

XrResult GetActionStateVector2f(XrSession, const XrActionStateGetInfo* info, XrActionStateVector2f* stick) {
    // The binding names the stick, and the suffix picks the axis: "input/thumbstick" reads
    // "input/thumbstick/x" and then "input/thumbstick/y".
    stick->isActive = Read(*info, "/x", stick->currentState.x) && Read(*info, "/y", stick->currentState.y);
    return XR_SUCCESS;
}

XrResult ApplyHapticFeedback(XrSession, const XrHapticActionInfo* info, const XrHapticBaseHeader* feedback) {
    FakeHeadset::Controller& controller = Fake().controllers[HandOf(info->subactionPath)];
    // The peak outlasts the vibration, so a test can still see a short pulse afterwards. It is for
    // the test to reset.
    controller.peakVibration =
        std::max(controller.peakVibration, reinterpret_cast<const XrHapticVibration*>(feedback)->amplitude);
    // The requested duration is not followed: this stays set until `StopHapticFeedback`.
    controller.isVibrating = true;
    return XR_SUCCESS;
}

XrResult StopHapticFeedback(XrSession, const XrHapticActionInfo* info) {
    Fake().controllers[HandOf(info->subactionPath)].isVibrating = false;
    return XR_SUCCESS;
}

// Pictures.

XrResult EnumerateSwapchainFormats(XrSession, std::uint32_t capacity, std::uint32_t* count, std::int64_t* out) {
    // The type is spelled out because the constants are not 64-bit, and deduction would find two
    // different types.
    return List<std::int64_t>({GL_RGBA16F, GL_SRGB8_ALPHA8, GL_RGBA8}, capacity, count, out);
}

XrResult CreateSwapchain(XrSession, const XrSwapchainCreateInfo* info, XrSwapchain* handle) {
    // Of the three formats on offer only this one is accepted, so a game that simply takes the
    // first is refused.
    REQUIRE(info->format == GL_SRGB8_ALPHA8, XR_ERROR_SWAPCHAIN_FORMAT_UNSUPPORTED);
    Swapchain& chain = state.swapchains.emplace_back(Swapchain{.width = info->width, .height = info->height});
    // Needs the OpenGL context to be current on the calling thread, as do `Show` and
    // `DestroySwapchain`.
    glGenTextures(chain.textures.size(), chain.textures.data());
    for (const GLuint texture : chain.textures) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, info->width, info->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    return Give(handle, chain);
}

XrResult DestroySwapchain(XrSwapchain handle) {
    glDeleteTextures(Of<Swapchain>(handle).textures.size(), Of<Swapchain>(handle).textures.data());
    return XR_SUCCESS;
}

XrResult EnumerateSwapchainImages(XrSwapchain handle, std::uint32_t capacity, std::uint32_t* count,
                                  XrSwapchainImageBaseHeader* out) {
    const auto image = [&](int index) {
        return XrSwapchainImageOpenGLKHR{XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_KHR, nullptr,
                                         Of<Swapchain>(handle).textures[index]};
    };
    return List({image(0), image(1), image(2)}, capacity, count, reinterpret_cast<XrSwapchainImageOpenGLKHR*>(out));
}

// Checks and makes one step for the three calls below. A refusal is therefore noted under the name
// "Advance", whichever of them was out of order.
XrResult Advance(XrSwapchain handle, Swapchain::Step from, Swapchain::Step to) {
    REQUIRE(Of<Swapchain>(handle).step == from, XR_ERROR_CALL_ORDER_INVALID);
    Of<Swapchain>(handle).step = to;
    return XR_SUCCESS;
}

XrResult AcquireSwapchainImage(XrSwapchain handle, const XrSwapchainImageAcquireInfo*, std::uint32_t* index) {
    // The index moves on before it is given out, so a new chain hands out 1, 2, 0 and so on. A
    // game that assumes it starts at 0 draws into the wrong texture.
    Swapchain& chain = Of<Swapchain>(handle);
    *index = chain.current = (chain.current + 1) % chain.textures.size();
    return Advance(handle, Swapchain::Step::Released, Swapchain::Step::Acquired);
}

XrResult WaitSwapchainImage(XrSwapchain handle, const XrSwapchainImageWaitInfo*) {
    return Advance(handle, Swapchain::Step::Acquired, Swapchain::Step::Waited);
}

XrResult ReleaseSwapchainImage(XrSwapchain handle, const XrSwapchainImageReleaseInfo*) {
    return Advance(handle, Swapchain::Step::Waited, Swapchain::Step::Released);
}

XrResult WaitFrame(XrSession, const XrFrameWaitInfo*, XrFrameState* frame) {
    REQUIRE_SESSION();
    if (Fake().isBroken) return XR_ERROR_RUNTIME_FAILURE;
    REQUIRE(state.isRunning, XR_ERROR_SESSION_NOT_RUNNING);
    // Each wait has to be used up by a `BeginFrame` before the next.
    REQUIRE(!state.hasWaited, XR_ERROR_CALL_ORDER_INVALID);
    state.hasWaited = true;
    // In nanoseconds: 90 Hz gives 11,111,111.
    frame->predictedDisplayPeriod = static_cast<XrDuration>(1e9 / Fake().refreshRate);
    // Missed refreshes lengthen the step but not the period. With two missed at 90 Hz, time moves
    // on by 33,333,333 ns.
    frame->predictedDisplayTime = state.time += frame->predictedDisplayPeriod * (1 + Fake().missedRefreshes);
    // Pictures are asked for only when the test wants them and the session is on show. Otherwise
    // the game should still run its frame, without drawing.
    frame->shouldRender = Fake().wantsPictures &&
                          (state.session == XR_SESSION_STATE_VISIBLE || state.session == XR_SESSION_STATE_FOCUSED);
    return XR_SUCCESS;
}

XrResult BeginFrame(XrSession, const XrFrameBeginInfo*) {
    REQUIRE(state.hasWaited && !state.isInFrame, XR_ERROR_CALL_ORDER_INVALID);
    state.hasWaited = false;
    state.isInFrame = true;
    return XR_SUCCESS;
}

XrResult Show(const XrCompositionLayerProjection& layer) {
    REQUIRE(layer.viewCount == 2, XR_ERROR_VALIDATION_FAILURE);
    // Copies the whole of each eye's texture to where the test can read it. The rectangle in
    // `subImage` is not consulted.
    for (int eye = 0; eye < 2; ++eye) {
        const Swapchain& chain = Of<Swapchain>(layer.views[eye].subImage.swapchain);
        // An image the game has not released may still be in use, so it cannot be shown.
        REQUIRE(chain.step == Swapchain::Step::Released, XR_ERROR_LAYER_INVALID);
        FakeHeadset::Image& image = Fake().eyes[eye];
        // Four bytes a pixel, so 96 by 96 takes 36,864. Rows of such pixels also suit OpenGL's
        // default packing without padding.
        image = {static_cast<int>(chain.width), static_cast<int>(chain.height),
                 std::vector<std::uint8_t>(4 * chain.width * chain.height)};
        glBindTexture(GL_TEXTURE_2D, chain.textures[chain.current]);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    }
    return XR_SUCCESS;
}

XrResult EndFrame(XrSession, const XrFrameEndInfo* info) {
    REQUIRE_SESSION();
    REQUIRE(state.isInFrame, XR_ERROR_CALL_ORDER_INVALID);
    REQUIRE(info->displayTime == state.time, XR_ERROR_TIME_INVALID);
    // Done before the layer is looked at, so a refused layer still ends the frame and the next can
    // begin.
    state.isInFrame = false;
    // The first frame to end takes the session through SYNCHRONIZED and VISIBLE to FOCUSED. Until
    // then no input is active.
    if (state.session == XR_SESSION_STATE_READY) Fake().MoveTo(XR_SESSION_STATE_FOCUSED);
    // Only the first layer is read, and it is taken to be a projection. A frame without layers
    // leaves the last pictures in `eyes`.
    return info->layerCount == 0 ? XR_SUCCESS
                                 : Show(*reinterpret_cast<const XrCompositionLayerProjection*>(info->layers[0]));
}

XrResult GetInstanceProcAddr(XrInstance, const char* name, PFN_xrVoidFunction* function) {
// The inner cast makes the compiler compare each function with OpenXR's declared type. The outer
// one alone would accept a wrong signature.
#define ENTRY(name) {"xr" #name, reinterpret_cast<PFN_xrVoidFunction>(static_cast<PFN_xr##name>(name))}
    // clang-format off
    static const std::map<std::string_view, PFN_xrVoidFunction> functions{
        ENTRY(GetInstanceProcAddr), ENTRY(EnumerateInstanceExtensionProperties), ENTRY(CreateInstance),
        ENTRY(DestroyInstance), ENTRY(GetSystem), ENTRY(GetSystemProperties), ENTRY(StringToPath), ENTRY(PollEvent),
        ENTRY(GetOpenGLGraphicsRequirementsKHR), ENTRY(EnumerateViewConfigurationViews),
        ENTRY(EnumerateEnvironmentBlendModes), ENTRY(CreateSession), ENTRY(DestroySession), ENTRY(BeginSession),
        ENTRY(RequestExitSession), ENTRY(EndSession), ENTRY(PerfSettingsSetPerformanceLevelEXT),
        ENTRY(EnumerateReferenceSpaces), ENTRY(CreateReferenceSpace), ENTRY(CreateActionSpace), ENTRY(DestroySpace),
        ENTRY(LocateSpace), ENTRY(LocateViews), ENTRY(CreateActionSet), ENTRY(DestroyActionSet), ENTRY(CreateAction),
        ENTRY(SuggestInteractionProfileBindings), ENTRY(AttachSessionActionSets), ENTRY(SyncActions),
        ENTRY(GetActionStatePose), ENTRY(GetActionStateBoolean), ENTRY(GetActionStateFloat),
        ENTRY(GetActionStateVector2f), ENTRY(ApplyHapticFeedback), ENTRY(StopHapticFeedback),
        ENTRY(EnumerateSwapchainFormats), ENTRY(CreateSwapchain), ENTRY(DestroySwapchain),
        ENTRY(EnumerateSwapchainImages), ENTRY(AcquireSwapchainImage), ENTRY(WaitSwapchainImage),
        ENTRY(ReleaseSwapchainImage), ENTRY(WaitFrame), ENTRY(BeginFrame), ENTRY(EndFrame),
    };
    // clang-format on
    const auto found = functions.find(name);
    *function = found == functions.end() ? nullptr : found->second;
    // An unknown name gives both a null function and an error. A new entry point has to be added
    // to the table above to be found.
    return *function ? XR_SUCCESS : XR_ERROR_FUNCTION_UNSUPPORTED;
}

/// What the loader asks a runtime to fill in, in version 1 of their interface.
struct RuntimeRequest {
    // The loader passes its own structure, so the order and types of these fields must match it
    // exactly.
    int structType;
    std::uint32_t structVersion;
    std::size_t structSize;
    std::uint32_t runtimeInterfaceVersion;
    XrVersion runtimeApiVersion;
    PFN_xrGetInstanceProcAddr getInstanceProcAddr;
};

}  // namespace

FakeHeadset& FakeHeadset::Get() {
    // Made on first use and kept until the program ends, so its records can be read after the
    // instance is gone.
    static FakeHeadset fake;
    return fake;
}

void FakeHeadset::MoveTo(XrSessionState wanted) {
    const bool stops = wanted == XR_SESSION_STATE_STOPPING;
    // States after STOPPING, such as EXITING, can come at any moment, so they are entered
    // directly.
    if (wanted > XR_SESSION_STATE_STOPPING) return Enter(wanted);
    // The states are numbered in order, so one step up or down leads to the neighbour. From READY
    // to FOCUSED this enters three states, and being there already enters none. Stopping first
    // goes to SYNCHRONIZED: from FOCUSED by way of VISIBLE.
    for (const XrSessionState via = stops ? XR_SESSION_STATE_SYNCHRONIZED : wanted; state.session != via;)
        Enter(static_cast<XrSessionState>(state.session + (state.session < via ? 1 : -1)));
    if (stops) Enter(wanted);
}

void FakeHeadset::Recentre() {
    // Only announces the change; the poses and the height of LOCAL stay as they are. It is timed a
    // nanosecond after the current frame, so it falls due by the next one.
    Post(XrEventDataReferenceSpaceChangePending{XR_TYPE_EVENT_DATA_REFERENCE_SPACE_CHANGE_PENDING, nullptr,
                                                reinterpret_cast<XrSession>(&state.session),
                                                XR_REFERENCE_SPACE_TYPE_LOCAL, state.time + 1});
}

// The loader looks this function up by name, which needs C linkage. It gets the other functions
// through the pointer handed over here.
extern "C" XrResult xrNegotiateLoaderRuntimeInterface(const void*, RuntimeRequest* request) {
    request->runtimeInterfaceVersion = 1;
    request->runtimeApiVersion = XR_CURRENT_API_VERSION;
    request->getInstanceProcAddr = GetInstanceProcAddr;
    return XR_SUCCESS;
}
