#pragma once

#include <optional>

#include "engine/math/shapes.h"
#include "engine/render/render_view.h"
#include "engine/scene/component.h"

namespace engine {

class RenderTarget;

/// Looks along its object's +Z. While enabled it draws into its target each frame, or without one competes for the
/// screen. Screen points are pixels from the bottom left corner, and viewport points go from 0 to 1; the z of both is
/// metres in front of the camera.
class Camera : public Component {
    DECLARE_TYPE(Camera, Component);

public:
    /// What the eyes see between them while a headset is in use. The player's camera then takes it for its own.
    static inline PerRun<std::optional<FieldOfView>> HeadsetFieldOfView;

    /// The player's: the deepest enabled camera without a target that may show in a headset. Often there is none.
    static Ref<Camera> Main();
    /// The one that the window shows: the deepest enabled camera without a target.
    static Ref<Camera> OnScreen();
    /// The enabled ones, by rising depth.
    static std::span<const Ref<Camera>> All();

    LayerMask CullingMask() const { return m_cullingMask; }
    void SetCullingMask(LayerMask mask) { m_cullingMask = mask; }
    /// Degrees from the bottom edge to the top.
    float VerticalFieldOfView() const { return m_fieldOfView; }
    void SetVerticalFieldOfView(float degrees) { m_fieldOfView = degrees; }
    float NearPlane() const { return m_nearPlane; }
    void SetNearPlane(float metres) { m_nearPlane = metres; }
    float FarPlane() const { return m_farPlane; }
    void SetFarPlane(float metres) { m_farPlane = metres; }
    float Depth() const { return m_depth; }
    engine::OpaqueSortMode OpaqueSortMode() const { return m_opaqueSortMode; }
    void SetOpaqueSortMode(engine::OpaqueSortMode mode) { m_opaqueSortMode = mode; }
    const Ref<RenderTarget>& Target() const { return m_target; }
    void SetTarget(const Ref<RenderTarget>& target) { m_target = target; }

    /// Its target's, or the window's; 1280 by 720 where there is neither.
    glm::ivec2 PixelSize() const;
    /// What it sees. A headset replaces the pose and the field of view for each eye.
    RenderView View() const;

    /// Whether the box meets its frustum.
    bool Sees(const Bounds& bounds) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    /// Draws once now, enabled or not: into `target`, or else its own, or else out of sight. Does nothing when nothing
    /// is drawn.
    void Render(const RenderTarget* target = nullptr) const;
    /// The same over as many frames as it needs, a part each, for a picture that nobody looks at until it is whole.
    /// A part costs about `budgetSeconds` of this thread's processor time, and more only by the call that crosses it.
    /// The camera's view is taken anew for each part. The routine ends once all is drawn, or early when the camera or
    /// the target given goes.
    static Routine RenderInParts(Ref<Camera> camera, Ref<RenderTarget> target, double budgetSeconds);

private:
    void OnEnable() override;
    void OnDisable() override;

    float m_fieldOfView = 70;
    float m_nearPlane = 0.05F;
    float m_farPlane = 1000;
    LayerMask m_cullingMask = LayerMask::Everything();
    float m_depth = 0;
    bool m_showsSky = true;
    Color m_background = kBlack;
    bool m_showsInHeadset = true;  ///< Off for a spectator's camera.
    engine::OpaqueSortMode m_opaqueSortMode = engine::OpaqueSortMode::Default;
    Ref<RenderTarget> m_target;  ///< Optional.
};

}  // namespace engine
