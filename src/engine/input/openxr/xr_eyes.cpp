/*
 * Draws the main camera's view once for each eye into images that the runtime owns, and describes
 * the results for the frame's projection layer. `Locate` must come before `Draw` in a frame,
 * because it fills in the eye poses and fields of view that the drawing uses. Changes of scale or
 * foveation merely raise flags, and `Draw` acts on them before it takes any image. The left eye's
 * picture is also copied to the window.
 */
#include "engine/input/openxr/xr_eyes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/components/camera.h"
#include "engine/render/window/display.h"

namespace engine::xr {
namespace {

// The angles are signed, and so are the tangents: 45 degrees to either side gives -1 and 1.
FieldOfView ToTangents(const XrFovf& fov) {
    return {std::tan(fov.angleLeft), std::tan(fov.angleRight), std::tan(fov.angleDown), std::tan(fov.angleUp)};
}

/// The camera's view, moved by as much as the eye lies from the head.
RenderView EyeView(RenderView view, const TrackedPose& head, const XrView& eye) {
    const TrackedPose pose = ToGameAxes(eye.pose);
    // The camera already includes the head's pose. Taking the head's rotation off leaves the turn
    // from tracking space to the world, which then carries the eye's offset and rotation over. If
    // camera and head are turned alike, an eye 0.03 left of the head moves the view by just that
    // much along the same axis.
    const Quat trackingToWorld = view.rotation * Inverse(head.rotation);
    view.position += trackingToWorld * (pose.position - head.position);
    view.rotation = trackingToWorld * pose.rotation;
    view.fieldOfView = ToTangents(eye.fov);
    return view;
}

std::uint32_t Scaled(std::uint32_t recommended, float scale, std::uint32_t most) {
    // A size of 1000 at scale 1.5 gives 1500, or `most` if that is less. A scale of zero or below
    // gives 1, since a swapchain cannot have an empty side.
    return std::clamp(static_cast<std::uint32_t>(std::lround(static_cast<float>(recommended) * std::max(scale, 0.0f))),
                      1U, most);
}

}  // namespace

Eyes::Eyes(const System& system, XrSession session) : m_system(system), m_session(session) {
    m_limits = Enumerate("xrEnumerateViewConfigurationViews", XrViewConfigurationView{XR_TYPE_VIEW_CONFIGURATION_VIEW},
                         [&](auto... list) {
                             return xrEnumerateViewConfigurationViews(system.Instance(), system.Id(), kStereo, list...);
                         });
    const auto formats = Enumerate("xrEnumerateSwapchainFormats", std::int64_t(),
                                   [&](auto... list) { return xrEnumerateSwapchainFormats(session, list...); });
    // Takes the first of the game's own formats that the runtime also lists, so the order of
    // `kSrgbFormats` decides, not the runtime's.
    const auto* format = std::ranges::find_first_of(TextureSurface::kSrgbFormats, formats);
    // The limits are later indexed together with the eyes, so their number must match exactly.
    if (m_limits.size() != m_eyes.size() || format == std::end(TextureSurface::kSrgbFormats)) {
        throw Failure(XR_ERROR_SWAPCHAIN_FORMAT_UNSUPPORTED, "the OpenXR runtime offers no sRGB images for two eyes");
    }
    m_format = *format;
}

// A swapchain may be destroyed only once all drawing into it is done.
Eyes::~Eyes() { TextureSurface::FinishDrawing(); }

// `ApplyFoveation` needs functions from all of these extensions, so one alone is of no use.
bool Eyes::SupportsFoveation() const {
    return m_system.Has(XR_FB_FOVEATION_EXTENSION_NAME) && m_system.Has(XR_FB_FOVEATION_CONFIGURATION_EXTENSION_NAME) &&
           m_system.Has(XR_FB_SWAPCHAIN_UPDATE_STATE_EXTENSION_NAME);
}

// The flag is added to, not overwritten: setting the same scale again before the next `Draw` must
// not cancel a pending change.
void Eyes::SetScale(float scale) { m_needsSwapchains |= std::exchange(m_scale, scale) != scale; }

void Eyes::SetFoveation(FoveationLevel level) { m_needsFoveation |= std::exchange(m_foveation, level) != level; }

bool Eyes::Locate(XrSpace base, XrTime time) {
    const XrViewLocateInfo info{XR_TYPE_VIEW_LOCATE_INFO, nullptr, kStereo, time, base};
    XrViewState state{XR_TYPE_VIEW_STATE};
    std::uint32_t count = 0;
    XR_CALL(xrLocateViews, m_session, &info, &state, m_views.size(), &count, m_views.data());
    constexpr XrViewStateFlags kValid = XR_VIEW_STATE_ORIENTATION_VALID_BIT | XR_VIEW_STATE_POSITION_VALID_BIT;
    // Both parts must be valid for both eyes to be drawn properly; the views are overwritten
    // either way.
    return (state.viewStateFlags & kValid) == kValid;
}

FieldOfView Eyes::CombinedFieldOfView() const {
    const FieldOfView left = ToTangents(m_views[0].fov);
    const FieldOfView right = ToTangents(m_views[1].fov);
    // Takes the outer edge of each eye and the larger extent up and down: -1.0 and -1.1 downwards
    // give -1.1.
    return {left.left, right.right, std::min(left.down, right.down), std::max(left.up, right.up)};
}

void Eyes::CreateSwapchain(Eye& eye, const XrViewConfigurationView& limits) const {
    const XrSwapchainCreateInfoFoveationFB foveation{XR_TYPE_SWAPCHAIN_CREATE_INFO_FOVEATION_FB, nullptr,
                                                     XR_SWAPCHAIN_CREATE_FOVEATION_SCALED_BIN_BIT_FB};
    const XrSwapchainCreateInfo info{
        .type = XR_TYPE_SWAPCHAIN_CREATE_INFO,
        .next = SupportsFoveation() ? &foveation : nullptr,
        .usageFlags = XR_SWAPCHAIN_USAGE_COLOR_ATTACHMENT_BIT | XR_SWAPCHAIN_USAGE_TRANSFER_DST_BIT |
                      XR_SWAPCHAIN_USAGE_TRANSFER_SRC_BIT,
        .format = m_format,
        .sampleCount = 1,
        .width = Scaled(limits.recommendedImageRectWidth, m_scale, limits.maxImageRectWidth),
        .height = Scaled(limits.recommendedImageRectHeight, m_scale, limits.maxImageRectHeight),
        .faceCount = 1,
        .arraySize = 1,
        .mipCount = 1,
    };
    // `Put` destroys the old swapchain first, which is why `Draw` finishes all drawing before it
    // comes here.
    XR_CALL(xrCreateSwapchain, m_session, &info, eye.swapchain.Put());
    eye.size = {info.width, info.height};
    eye.images = Enumerate("xrEnumerateSwapchainImages", XrSwapchainImageOpenGLKHR{XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_KHR},
                           [&](std::uint32_t capacity, std::uint32_t* count, XrSwapchainImageOpenGLKHR* images) {
                               return xrEnumerateSwapchainImages(eye.swapchain, capacity, count,
                                                                 reinterpret_cast<XrSwapchainImageBaseHeader*>(images));
                           });
}

void Eyes::ApplyFoveation() const {
    // The level is passed on by a plain cast, so the two enumerations have to keep the same
    // numbers.
    static_assert(static_cast<int>(FoveationLevel::High) == XR_FOVEATION_LEVEL_HIGH_FB);
    XrFoveationLevelProfileCreateInfoFB level{XR_TYPE_FOVEATION_LEVEL_PROFILE_CREATE_INFO_FB, nullptr,
                                              static_cast<XrFoveationLevelFB>(m_foveation)};
    const XrFoveationProfileCreateInfoFB info{XR_TYPE_FOVEATION_PROFILE_CREATE_INFO_FB, &level};
    XrSwapchainStateFoveationFB state{XR_TYPE_SWAPCHAIN_STATE_FOVEATION_FB};
    XR_CALL_EXTENSION(m_system, xrCreateFoveationProfileFB, m_session, &info, &state.profile);
    // Each eye has its own `Attempt`, so a refusal for one skips neither the other nor the
    // profile's destruction below.
    for (const Eye& eye : m_eyes)
        Attempt([&] {
            XR_CALL_EXTENSION(m_system, xrUpdateSwapchainFB, eye.swapchain,
                              reinterpret_cast<XrSwapchainStateBaseHeaderFB*>(&state));
        });
    XR_CALL_EXTENSION(m_system, xrDestroyFoveationProfileFB, state.profile);
}

std::span<const XrCompositionLayerProjectionView> Eyes::Draw(engine::Display& display, const TrackedPose& head) {
    if (std::exchange(m_needsSwapchains, false)) {
        TextureSurface::FinishDrawing();
        for (std::size_t i = 0; i < m_eyes.size(); ++i) CreateSwapchain(m_eyes[i], m_limits[i]);
        // The level belongs to the swapchains, so new ones need it applied again even if it has
        // not changed.
        m_needsFoveation = true;
    }
    // The flag is cleared even if the runtime refuses, so a refused level is not tried again each
    // frame.
    if (std::exchange(m_needsFoveation, false) && SupportsFoveation()) Attempt([&] { ApplyFoveation(); });

    const Ref<Camera> camera = Camera::Main();
    // Without a camera the eyes still go through the whole loop, with a view that shows no sky, so
    // the runtime gets its images all the same.
    const RenderView view = camera ? camera->View() : RenderView{.cullingMask = {}, .showsSky = false};
    Graphics& graphics = display.GetGraphics();
    // Whatever a renderer throws, the runtime must get its images and its frame back.
    if (camera) Guarded(camera.Get(), "its picture", [&] { graphics.PrepareFrame(view.position); });
    for (std::size_t i = 0; i < m_eyes.size(); ++i) {
        const Eye& eye = m_eyes[i];
        const XrSwapchainImageAcquireInfo acquire{XR_TYPE_SWAPCHAIN_IMAGE_ACQUIRE_INFO};
        const XrSwapchainImageWaitInfo wait{XR_TYPE_SWAPCHAIN_IMAGE_WAIT_INFO, nullptr, XR_INFINITE_DURATION};
        const XrSwapchainImageReleaseInfo release{XR_TYPE_SWAPCHAIN_IMAGE_RELEASE_INFO};
        std::uint32_t image = 0;
        XR_CALL(xrAcquireSwapchainImage, eye.swapchain, &acquire, &image);
        // The runtime may still be reading an image that it has handed out, so drawing must wait
        // for it.
        XR_CALL(xrWaitSwapchainImage, eye.swapchain, &wait);
        const Surface surface = m_surface.Attach(eye.images.at(image).image, eye.size);
        Guarded(camera.Get(), "its picture", [&] { graphics.Draw(EyeView(view, head, m_views[i]), surface); });
        // The copy reads the attached image, so it has to come before the detachment and the
        // release.
        if (i == 0) m_surface.CopyToWindow(display.GetWindow().Size());
        m_surface.Detach();
        XR_CALL(xrReleaseSwapchainImage, eye.swapchain, &release);
        // The pose and the field of view must be the ones drawn with, as the runtime corrects the
        // picture for later head movement from them. The next `Draw` overwrites these entries.
        m_drawn[i] = {XR_TYPE_COMPOSITION_LAYER_PROJECTION_VIEW,
                      nullptr,
                      m_views[i].pose,
                      m_views[i].fov,
                      {eye.swapchain, {{0, 0}, {eye.size.x, eye.size.y}}, 0}};
    }
    return m_drawn;
}

}  // namespace engine::xr
