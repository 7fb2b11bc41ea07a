#pragma once

#include "world/areas/scene_lod.h"

namespace engine {
class Button;
class Canvas;
class LayoutGroup;
class RectMask2D;
class Renderer;
class ScrollRect;
}  // namespace engine

namespace orvex {

class VRGraphicRaycaster;

/// Switches a world canvas with its area's level of detail, and with it the parts that would cost time while unseen.
class LODCanvas : public Component {
    DECLARE_TYPE(LODCanvas, Component);

public:
    bool IsLODCanvasActive() const { return m_isLODCanvasActive; }
    void SetLODCanvasActive(bool isActive);
    void SetBehavioursActive(bool isActive);
    void OnLODApplied(LODLevel level) { SetLODCanvasActive(HasAny(level, m_enableAtLevel)); }

    /// Fills the lists of layout groups, masks and raycasters from the canvas's tree.
    void FindAndStoreAllRelevantComponents();
    /// The same for buttons and colliders.
    void FindAndStoreButtonComponents();

    bool PreviousLODCanvasActive = false;
    EventList<bool> m_onLODMatched;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;
    Routine DelayedDisable();

    Ref<SceneLOD> m_lod;
    Ref<Canvas> m_canvas;
    bool m_disableOnAwake = false;
    float m_disableDelay = 0.2F;  ///< Real seconds.
    bool m_ignoreLODS = false;
    bool m_followSpecificTransform = false;
    bool m_followTransformRotation = false;
    Ref<Object> m_transformToFollow;
    bool m_reparentOnAwake = false;
    Ref<Object> m_newParent;
    std::vector<Ref<LayoutGroup>> m_layoutGroups;
    std::vector<Ref<RectMask2D>> m_rectMask2Ds;
    std::vector<Ref<VRGraphicRaycaster>> m_raycasters;
    std::vector<Ref<ScrollRect>> m_scrollRects;
    std::vector<Ref<Button>> m_buttons;
    std::vector<Ref<Collider>> m_colliders;
    std::vector<Ref<Renderer>> m_renderers;
    LODLevel m_enableAtLevel = LODLevel::High;

    bool m_isLODCanvasActive = true;
};

}  // namespace orvex
