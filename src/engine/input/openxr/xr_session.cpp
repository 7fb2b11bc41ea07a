/*
 * Creates an OpenXR session on the current OpenGL context and turns the runtime's frames into the
 * game's. BeginFrame handles events, waits, opens a frame and reads the devices for the time at
 * which it will be shown; EndFrame draws for that same time, which m_frame carries between them.
 * ChangeState alone starts and stops the frames through m_isRunning, as the runtime's events ask.
 * While it is false, BeginFrame idles and EndFrame has no frame to close.
 */
#include "engine/input/openxr/xr_session.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/render/components/camera.h"
#include "engine/render/window/display.h"
#include "engine/render/window/native_context.h"

namespace engine::xr {
namespace {

/// Metres. Where the runtime knows no floor, it is taken to lie this far below where the head began.
constexpr float kAssumedEyeHeight = 1.65f;
/// After a stall the game loses time rather than jump.
constexpr long kMostPeriodsInAFrame = 6;
// Both the sleep and the time reported for it while the runtime wants no frames, about 33 ms.
constexpr std::chrono::duration<float> kIdleFrame(1.0f / 30);
// Looked at between frames, so a call that blocks can make Leave last longer.
constexpr std::chrono::seconds kLongestLeaving(2);
// XrTime and XrDuration count nanoseconds; dividing by this gives seconds.
constexpr float kNanoseconds = 1e9f;

XrPerfSettingsLevelEXT ToLevel(SuggestedPerformance performance) {
    switch (performance) {
        case SuggestedPerformance::PowerSaving: return XR_PERF_SETTINGS_LEVEL_POWER_SAVINGS_EXT;
        case SuggestedPerformance::SustainedLow: return XR_PERF_SETTINGS_LEVEL_SUSTAINED_LOW_EXT;
        default: return XR_PERF_SETTINGS_LEVEL_SUSTAINED_HIGH_EXT;
    }
}

}  // namespace

// The session handle must exist before the spaces, controllers and eyes that are built on it. No
// frame runs yet: that waits for the READY event.
Session::Session(const System& system, engine::Display& display) : m_system(system), m_display(display) {
    Create();
    CreateSpaces();
    m_controllers.emplace(system, m_session);
    m_eyes.emplace(system, m_session);
    const auto blendModes = Enumerate("xrEnumerateEnvironmentBlendModes", m_blendMode, [&](auto... list) {
        return xrEnumerateEnvironmentBlendModes(system.Instance(), system.Id(), kStereo, list...);
    });
    // Opaque is kept if the runtime lists it; otherwise its first choice is taken, since OpenXR
    // lists modes in order of preference.
    if (std::ranges::count(blendModes, m_blendMode) == 0) m_blendMode = blendModes.at(0);

    m_tellsRefreshRate = system.Has(XR_FB_DISPLAY_REFRESH_RATE_EXTENSION_NAME);
    m_state.name = system.Name();
    m_state.supportsFoveation = m_eyes->SupportsFoveation();
    m_state.mounted = m_state.focused = m_state.controllers.left.connected = m_state.controllers.right.connected =
        false;
}

// The window's context must be current here. OpenXR also demands that the graphics requirements be
// asked for before xrCreateSession, which fails otherwise.
void Session::Create() {
    const std::optional<NativeContext> native = NativeContext::Current();
    if (!native) throw Failure(XR_ERROR_GRAPHICS_DEVICE_INVALID, "OpenXR needs an X11 window; set SDL_VIDEODRIVER=x11");
    XrGraphicsRequirementsOpenGLKHR required{XR_TYPE_GRAPHICS_REQUIREMENTS_OPENGL_KHR};
    XR_CALL_EXTENSION(m_system, xrGetOpenGLGraphicsRequirementsKHR, m_system.Instance(), m_system.Id(), &required);
    const XrVersion oldest = required.minApiVersionSupported;
    // Pairs compare the major version first: 4.1 passes where 3.3 is needed, and 3.3 fails where
    // 4.0 is.
    if (std::pair(native->majorVersion, native->minorVersion) <
        std::pair<int, int>(XR_VERSION_MAJOR(oldest), XR_VERSION_MINOR(oldest))) {
        throw Failure(XR_ERROR_GRAPHICS_DEVICE_INVALID,
                      "the OpenXR runtime needs a newer OpenGL than the graphics driver offers");
    }
    const XrGraphicsBindingOpenGLXlibKHR binding{
        .type = XR_TYPE_GRAPHICS_BINDING_OPENGL_XLIB_KHR,
        .xDisplay = static_cast<::Display*>(native->display),
        .visualid = native->visualId,
        .glxFBConfig = static_cast<GLXFBConfig>(native->config),
        .glxDrawable = native->drawable,
        .glxContext = static_cast<GLXContext>(native->context),
    };
    const XrSessionCreateInfo info{.type = XR_TYPE_SESSION_CREATE_INFO, .next = &binding, .systemId = m_system.Id()};
    XR_CALL(xrCreateSession, m_system.Instance(), &info, m_session.Put());
}

void Session::CreateSpaces() {
    const auto offered = Enumerate("xrEnumerateReferenceSpaces", XR_REFERENCE_SPACE_TYPE_VIEW,
                                   [&](auto... list) { return xrEnumerateReferenceSpaces(m_session, list...); });
    XrReferenceSpaceCreateInfo info{XR_TYPE_REFERENCE_SPACE_CREATE_INFO, nullptr, XR_REFERENCE_SPACE_TYPE_VIEW,
                                    kIdentityPose};
    XR_CALL(xrCreateReferenceSpace, m_session, &info, m_head.Put());
    info.referenceSpaceType = XR_REFERENCE_SPACE_TYPE_STAGE;
    // A stage has its origin on the floor. The local space has it near the head's starting place,
    // so it is lowered: a head at local height 0 reads as 1.65 m above the floor.
    if (std::ranges::count(offered, info.referenceSpaceType) == 0) {
        info.referenceSpaceType = XR_REFERENCE_SPACE_TYPE_LOCAL;
        info.poseInReferenceSpace.position.y = -kAssumedEyeHeight;
    }
    XR_CALL(xrCreateReferenceSpace, m_session, &info, m_floor.Put());
}

void Session::HandleEvents() {
    // An empty queue gives XR_EVENT_UNAVAILABLE, which is no error but differs from XR_SUCCESS,
    // and so ends the loop. The buffer is reset each time because the call needs its type set
    // beforehand.
    for (XrEventDataBuffer event{XR_TYPE_EVENT_DATA_BUFFER};
         XR_CALL(xrPollEvent, m_system.Instance(), &event) == XR_SUCCESS; event = {XR_TYPE_EVENT_DATA_BUFFER}) {
        if (event.type == XR_TYPE_EVENT_DATA_SESSION_STATE_CHANGED) {
            ChangeState(reinterpret_cast<const XrEventDataSessionStateChanged&>(event).state);
        } else if (event.type == XR_TYPE_EVENT_DATA_REFERENCE_SPACE_CHANGE_PENDING) {
            // Only noted here; ReadDevices counts it once the displayed time gets there.
            m_recentreTime = reinterpret_cast<const XrEventDataReferenceSpaceChangePending&>(event).changeTime;
        } else if (event.type == XR_TYPE_EVENT_DATA_INSTANCE_LOSS_PENDING) {
            ChangeState(XR_SESSION_STATE_LOSS_PENDING);
        }
    }
}

void Session::ChangeState(XrSessionState state) {
    m_state.focused = state == XR_SESSION_STATE_FOCUSED;
    // OpenXR 1.0 has no word for presence, but runtimes stop showing a game to a headset that has been taken off.
    m_state.mounted = m_state.focused || state == XR_SESSION_STATE_VISIBLE;
    // OpenXR lets a session begin only in this state, and wants frames from then on.
    if (state == XR_SESSION_STATE_READY) {
        const XrSessionBeginInfo info{XR_TYPE_SESSION_BEGIN_INFO, nullptr, kStereo};
        XR_CALL(xrBeginSession, m_session, &info);
        m_isRunning = true;
        m_state.suspended = false;
    } else if (state == XR_SESSION_STATE_STOPPING) {
        // The flags change before the call, so that a throw cannot leave the session marked as
        // running. It is not over: another READY can start it again.
        m_isRunning = false;
        m_state.suspended = true;
        XR_CALL(xrEndSession, m_session);
    } else if (state == XR_SESSION_STATE_EXITING || state == XR_SESSION_STATE_LOSS_PENDING) {
        m_isRunning = false;
        m_isOver = true;
    }
}

float Session::BeginFrame() {
    HandleEvents();
    if (!m_isRunning) {
        // Everything but the pose falls back to its default, so no button stays held while the
        // session is stopped.
        for (const ControllerSide side : kControllerSides)
            m_state.controllers[side] = {.connected = false, .pose = m_state.controllers[side].pose};
        if (!m_isOver) std::this_thread::sleep_for(kIdleFrame);
        return kIdleFrame.count();
    }
    // Taking the hints out applies them once; of several given between two frames, the last
    // counts.
    if (m_newHints) ApplyHints(*std::exchange(m_newHints, std::nullopt));
    const float seconds = WaitForFrame();
    const XrFrameBeginInfo info{XR_TYPE_FRAME_BEGIN_INFO};
    XR_CALL(xrBeginFrame, m_session, &info);
    // Set only once the runtime has opened the frame, so that EndFrame never closes one that
    // failed to open.
    m_isInFrame = true;
    ReadDevices();
    return seconds;
}

void Session::ApplyHints(const HeadsetHints& hints) {
    m_eyes->SetScale(hints.eyeTextureScale);
    m_eyes->SetFoveation(hints.foveation);
    if (!m_system.Has(XR_EXT_PERFORMANCE_SETTINGS_EXTENSION_NAME)) return;
    const auto suggest = [&](XrPerfSettingsDomainEXT domain, SuggestedPerformance level) {
        Attempt([&] {
            XR_CALL_EXTENSION(m_system, xrPerfSettingsSetPerformanceLevelEXT, m_session, domain, ToLevel(level));
        });
    };
    suggest(XR_PERF_SETTINGS_DOMAIN_CPU_EXT, hints.cpu);
    suggest(XR_PERF_SETTINGS_DOMAIN_GPU_EXT, hints.gpu);
}

// A frame stands for a whole number of refreshes, so that one on time has exactly one physics step.
float Session::WaitForFrame() {
    // Must be read before xrWaitFrame overwrites m_frame. It is 0 before the first frame, which
    // then counts as one period.
    const XrTime previous = m_frame.predictedDisplayTime;
    const XrFrameWaitInfo info{XR_TYPE_FRAME_WAIT_INFO};
    XR_CALL(xrWaitFrame, m_session, &info, &m_frame);
    if (const float rate = RefreshRate(); rate > 0) m_state.refreshRate = rate;
    const float elapsed =
        previous == 0 ? 0 : static_cast<float>(m_frame.predictedDisplayTime - previous) / kNanoseconds;
    // At 90 Hz, 22.3 ms is 2.007 periods, which rounds to 2 and gives 0.0222 s; a stall of one
    // second is 90 periods, cut to 6, or 0.0667 s.
    return static_cast<float>(std::clamp(std::lround(elapsed * m_state.refreshRate), 1L, kMostPeriodsInAFrame)) /
           m_state.refreshRate;
}

// Asks the extension first, and no more once an attempt has failed. Otherwise the predicted period
// serves: 11111111 ns gives 90. A result of 0 means unknown, and the caller keeps the earlier
// rate.
float Session::RefreshRate() {
    float rate = 0;
    if (m_tellsRefreshRate)
        m_tellsRefreshRate = Attempt([&] { XR_CALL_EXTENSION(m_system, xrGetDisplayRefreshRateFB, m_session, &rate); });
    if (rate > 0 || m_frame.predictedDisplayPeriod <= 0) return rate;
    return std::round(kNanoseconds / static_cast<float>(m_frame.predictedDisplayPeriod));
}

void Session::ReadDevices() {
    const XrTime time = m_frame.predictedDisplayTime;
    m_state.time = static_cast<double>(time) / kNanoseconds;
    if (m_recentreTime && *m_recentreTime <= time) {
        m_recentreTime.reset();
        ++m_state.recentreCount;
    }
    m_state.headTracked = Locate(m_head, m_floor, time, m_state.head);
    m_controllers->Read(m_floor, time, m_state.controllers);
    // EndFrame uses this answer too: without located eyes, it submits no picture, and the camera
    // keeps its last field of view.
    m_areEyesLocated = m_eyes->Locate(m_floor, time);
    if (m_areEyesLocated) *Camera::HeadsetFieldOfView = m_eyes->CombinedFieldOfView();
}

void Session::EndFrame() {
    // Clearing the flag first makes a second call, or one after an idle BeginFrame, do nothing.
    if (!std::exchange(m_isInFrame, false)) return;
    XrCompositionLayerProjection layer{.type = XR_TYPE_COMPOSITION_LAYER_PROJECTION, .space = m_floor};
    // The runtime takes an array of pointers to layers; this is its one entry, so it and the layer
    // must live until xrEndFrame.
    const auto* const header = reinterpret_cast<const XrCompositionLayerBaseHeader*>(&layer);
    XrFrameEndInfo info{XR_TYPE_FRAME_END_INFO, nullptr, m_frame.predictedDisplayTime, m_blendMode};
    // Without a layer the frame is still ended, as OpenXR requires of each frame begun.
    if (m_frame.shouldRender && m_areEyesLocated) {
        const auto views = m_eyes->Draw(m_display, m_state.head);
        layer.viewCount = views.size();
        layer.views = views.data();
        info.layerCount = 1;
        info.layers = &header;
    }
    XR_CALL(xrEndFrame, m_session, &info);
    if (info.layerCount > 0) m_display.ShowMirror();
}

void Session::Leave() {
    // A frame that is still open is closed without drawing.
    m_frame.shouldRender = XR_FALSE;
    EndFrame();
    if (!m_isRunning) return;
    XR_CALL(xrRequestExitSession, m_session);
    // The runtime reaches STOPPING in steps, and may wait for frames on the way, so empty ones
    // keep going until ChangeState clears m_isRunning or time runs out.
    for (const auto end = std::chrono::steady_clock::now() + kLongestLeaving;
         m_isRunning && std::chrono::steady_clock::now() < end;) {
        HandleEvents();
        if (m_isRunning) BeginFrame();
        // BeginFrame has let xrWaitFrame write this anew, so it is cleared each time round.
        m_frame.shouldRender = XR_FALSE;
        EndFrame();
    }
}

}  // namespace engine::xr
