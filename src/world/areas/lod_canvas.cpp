/*
 * Switches a world canvas and lists of its components on or off together. The request comes from
 * the area's level event, from a delayed routine after creation or from a direct call, and each
 * route ends in SetLODCanvasActive. The state recorded there also decides whether the late-frame
 * step follows another transform.
 */
#include "world/areas/lod_canvas.h"

#include "engine/physics/collider.h"
#include "engine/render/components/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graphics/rect_mask_2d.h"
#include "engine/ui/layout/layout_group.h"
#include "player/pointer/vr_graphic_raycaster.h"

namespace orvex {
namespace {

template <class T>
void SetAllEnabled(const std::vector<Ref<T>>& components, bool enabled) {
    for (const Ref<T>& component : components) {
        // Entries that have become null are passed over, so a list may outlive some of its
        // components.
        if (component) component->SetEnabled(enabled);
    }
}

template <class T>
void Collect(std::vector<Ref<T>>& components, const Canvas& canvas) {
    // Inactive children are included, so parts that are switched off while collecting are still
    // listed. The assignment replaces the former list.
    components = canvas.GetComponentsInChildren<T>(Inactive::Include);
}

}  // namespace

DESCRIBE_TYPE(LODCanvas) {
    FIELD(m_lod);
    FIELD(m_canvas).Required();
    FIELD(m_disableOnAwake);
    FIELD(m_disableDelay);
    FIELD(m_ignoreLODS);
    FIELD(m_followSpecificTransform);
    FIELD(m_followTransformRotation);
    FIELD(m_transformToFollow);
    FIELD(m_reparentOnAwake);
    FIELD(m_newParent);
    FIELD(m_layoutGroups);
    FIELD(m_rectMask2Ds);
    FIELD(m_raycasters);
    FIELD(m_scrollRects);
    FIELD(m_buttons);
    FIELD(m_colliders);
    FIELD(m_renderers);
    FIELD(m_enableAtLevel);
    FIELD(m_onLODMatched);
    OPERATION(SetLODCanvasActive);
    OPERATION(FindAndStoreAllRelevantComponents);
    OPERATION(FindAndStoreButtonComponents);
}

void LODCanvas::OnCreate() {
    if (m_disableOnAwake) StartRoutine(DelayedDisable());
    if (m_reparentOnAwake) Owner().SetParent(m_newParent);
}

void LODCanvas::OnStart() {
    // The group raises this event only when its level changes, so the canvas keeps its present
    // state until the first change after this.
    if (!m_ignoreLODS && m_lod) m_lod->OnLODApplied.Subscribe(this, &Self::OnLODApplied);
}

void LODCanvas::OnLateFrame() {
    // An inactive canvas stays where it was and catches up in the first late frame after it is
    // activated.
    if (!m_followSpecificTransform || !m_isLODCanvasActive || !m_transformToFollow) return;
    Owner().SetPosition(m_transformToFollow->Position());
    if (m_followTransformRotation) Owner().SetRotation(m_transformToFollow->Rotation());
}

Routine LODCanvas::DelayedDisable() {
    co_await RealSeconds(m_disableDelay);
    SetLODCanvasActive(false);
}

// OnLODApplied passes true when the level shares a bit with m_enableAtLevel: with a mask of High
// (32), Low (2) gives false and High gives true.
void LODCanvas::SetLODCanvasActive(bool isActive) {
    PreviousLODCanvasActive = std::exchange(m_isLODCanvasActive, isActive);
    m_canvas->SetEnabled(isActive);
    SetBehavioursActive(isActive);
    // Raised last, so that handlers find the canvas, its components and both state flags already
    // updated. It is raised even if the state is the same as before.
    m_onLODMatched.Raise(isActive);
}

void LODCanvas::SetBehavioursActive(bool isActive) {
    SetAllEnabled(m_layoutGroups, isActive);
    SetAllEnabled(m_rectMask2Ds, isActive);
    SetAllEnabled(m_raycasters, isActive);
    SetAllEnabled(m_scrollRects, isActive);
    SetAllEnabled(m_buttons, isActive);
    SetAllEnabled(m_colliders, isActive);
    SetAllEnabled(m_renderers, isActive);
}

void LODCanvas::FindAndStoreAllRelevantComponents() {
    if (!m_canvas) return;
    Collect(m_layoutGroups, *m_canvas);
    Collect(m_rectMask2Ds, *m_canvas);
    Collect(m_raycasters, *m_canvas);
}

void LODCanvas::FindAndStoreButtonComponents() {
    if (!m_canvas) return;
    Collect(m_buttons, *m_canvas);
    Collect(m_colliders, *m_canvas);
}

}  // namespace orvex
