/*
 * Keeps a list of the enabled cameras and converts points between the world and the screen.
 * Cameras enter the list when enabled and leave it when disabled, and the player's and the
 * window's cameras are picked from it. Conversions, visibility tests and drawing start from
 * `View`, so they agree on pose and field of view.
 */
#include "engine/render/components/camera.h"

#include "engine/render/assets/texture.h"
#include "engine/render/frustum.h"
#include "engine/render/graphics.h"
#include "engine/render/window/window.h"

namespace engine {
namespace {

// Sorted by rising depth, which `OnEnable` keeps up and `Deepest` relies on.
PerRun<std::vector<Ref<Camera>>> enabledCameras;

// Searches from the back, so the first match has the greatest depth, and among equals it is the
// one enabled last.
Ref<Camera> Deepest(auto fits) {
    const auto found = std::find_if(enabledCameras->rbegin(), enabledCameras->rend(), fits);
    return found == enabledCameras->rend() ? nullptr : *found;
}

}  // namespace

DESCRIBE_TYPE(Camera) {
    FIELD(m_fieldOfView);
    FIELD(m_nearPlane);
    FIELD(m_farPlane);
    FIELD(m_cullingMask);
    FIELD(m_depth);
    FIELD(m_showsSky);
    FIELD(m_background);
    FIELD(m_showsInHeadset);
    FIELD(m_opaqueSortMode);
    FIELD(m_target);
}

Ref<Camera> Camera::Main() {
    return Deepest([](const Ref<Camera>& camera) { return !camera->m_target && camera->m_showsInHeadset; });
}

Ref<Camera> Camera::OnScreen() {
    return Deepest([](const Ref<Camera>& camera) { return !camera->m_target; });
}

std::span<const Ref<Camera>> Camera::All() { return *enabledCameras; }

glm::ivec2 Camera::PixelSize() const {
    if (m_target) return m_target->Size();
    // A window may have no area, and the sides are divided by later, so each is at least 1.
    return Window::Current() ? glm::max(Window::Current()->Size(), 1) : WindowOptions().size;
}

RenderView Camera::View() const {
    const Vec2 size = PixelSize();
    // The headset's field of view applies only to a camera that has no target and may show there.
    // Any other keeps its own angle and the aspect ratio of its pixels.
    const bool isWorn = *HeadsetFieldOfView && m_showsInHeadset && !m_target;
    return {.position = Owner().Position(),
            .rotation = Owner().Rotation(),
            .fieldOfView = isWorn ? **HeadsetFieldOfView : FieldOfView::Symmetric(m_fieldOfView, size.x / size.y),
            .nearPlane = m_nearPlane,
            .farPlane = m_farPlane,
            .cullingMask = m_cullingMask,
            .showsSky = m_showsSky,
            .background = m_background,
            .opaqueSortMode = m_opaqueSortMode};
}

bool Camera::Sees(const Bounds& bounds) const { return Frustum(View().ViewProjection()).Intersects(bounds); }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec4 clip = View().ViewProjection() * Vec4(world, 1);
    // A point in the camera's own plane has a w of 0 and cannot be divided by it.
    if (clip.w == 0) return kZero;
    // After the division the edges lie at -1 and 1, which this maps to 0 and 1, with the centre at
    // 0.5. The third part keeps the distance in front, which `ViewportToWorldPoint` needs to go
    // back.
    return {Vec2(clip) / clip.w * 0.5F + 0.5F, clip.w};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return WorldToViewportPoint(world) * Vec3(PixelSize(), 1); }

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const RenderView view = View();
    const auto [left, right, down, up] = view.fieldOfView;
    // The edges are slopes, meaning offsets at one metre ahead. Between -1 and 1, a viewport x of
    // 0.75 gives 0.5, which at a z of 4 is 2 metres to the right.
    const Vec3 slope(LerpUnclamped(left, right, viewport.x), LerpUnclamped(down, up, viewport.y), 1);
    return view.position + view.rotation * (slope * viewport.z);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec3 origin = Owner().Position();
    // Any distance in front gives the same direction, so the point one metre ahead is used.
    return {origin, Normalized(ViewportToWorldPoint({screen / Vec2(PixelSize()), 1}) - origin)};
}

void Camera::Render(const RenderTarget* target) const {
    if (Graphics* graphics = Graphics::Current()) graphics->DrawOffScreen(View(), target ? target : m_target.Get());
}

Routine Camera::RenderInParts(Ref<Camera> camera, Ref<RenderTarget> target, double budgetSeconds) {
    // Noted at the start, because a reference that is empty later could mean either that the
    // target has gone or that none was given. Only the first ends the routine.
    const bool isGivenTarget = static_cast<bool>(target);
    DrawnParts parts;
    for (;;) {
        // Looked up again in each round, since the graphics, the camera or the target may go while
        // the routine waits for a frame. `parts` carries the progress from one round to the next.
        Graphics* graphics = Graphics::Current();
        if (!graphics || !camera || (isGivenTarget && !target)) co_return;
        graphics->DrawOffScreenPart(camera->View(), isGivenTarget ? target.Get() : camera->m_target.Get(),
                                    budgetSeconds, parts);
        if (parts.IsWhole()) co_return;
        co_await NextFrame();
    }
}

void Camera::OnEnable() {
    // The upper bound puts a camera after those of equal depth: with 0, 0 and 1 in the list, a new
    // 0 goes third.
    const auto place = std::ranges::upper_bound(*enabledCameras, m_depth, {}, &Camera::m_depth);
    enabledCameras->emplace(place, this);
}

void Camera::OnDisable() { std::erase(*enabledCameras, this); }

}  // namespace engine
