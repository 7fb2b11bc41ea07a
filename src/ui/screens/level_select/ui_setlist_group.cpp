/*
 * Builds one block for each setlist of the mode, lets the layout place them for a frame, then
 * switches the layout off. After that, scroll events drive a check that tells each block whether
 * it is near enough to the viewport to be shown. The lookup of a level's row walks the same list
 * of blocks.
 */
#include "ui/screens/level_select/ui_setlist_group.h"

#include "core/logging/logging.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/layout_group.h"
#include "game/levels/game_mode.h"
#include "ui/kit/custom_rect_mask_2d.h"
#include "ui/screens/level_select/ui_setlist.h"

namespace orvex {

DESCRIBE_TYPE(UISetlistGroup) {
    FIELD(m_setlistTemplate).Required();
    FIELD(m_setlistLayoutParent).Required();
    FIELD(m_setListLayout);
    FIELD(m_setListSizeFitter);
    FIELD(m_gameMode).Required();
    FIELD(m_canvas);
    FIELD(m_doScrollRectOptimization);
    FIELD(m_setlistScrollRect).Required();
    FIELD(m_setlistScrollTransform).Required();
    FIELD(m_distanceMarginToLoad);
}

void UISetlistGroup::OnCreate() {
    if (!m_canvas) m_canvas = GetComponent<Canvas>();
    for (const Ref<LevelSetlist>& setlist : m_gameMode->m_setlists) {
        UISetlist& block = Instantiate(*m_setlistTemplate, m_setlistLayoutParent.Get());
        // The index is the number of blocks built so far, so it starts at 0 and follows the mode's
        // order.
        block.Init(setlist, static_cast<int>(m_uiSetlists.size()));
        block.m_lockedRectMask->SetNewCanvas(m_canvas);
        m_uiSetlists.emplace_back(block);
    }
    m_setlistScrollRect->OnValueChanged().Subscribe(this, &UISetlistGroup::UpdateSetListVisibility);
}

Routine UISetlistGroup::FreezeLayout() {
    // The layout has to stay on for a frame, or the new blocks would be frozen before they are
    // placed.
    co_await NextFrame();
    if (!m_setListLayout || !m_setListSizeFitter) co_return Logging::LogError("[UISetlistGroup] layout is null", this);
    m_setListLayout->SetEnabled(false);
    m_setListSizeFitter->SetEnabled(false);
}

Ref<UILevel> UISetlistGroup::GetUiLevel(const Ref<Level>& level) const {
    for (const Ref<UISetlist>& block : m_uiSetlists)
        if (const Ref<UILevel> row = block->GetUiLevel(level)) return row;
    return nullptr;
}

void UISetlistGroup::UpdateSetListVisibility() {
    const float position = m_setlistLayoutParent->LocalPosition().y;
    // Small moves add up, because m_lastPos changes only when a check goes through. With a margin
    // of 1, moving from 40 to 40.5 is skipped and reaching 41 is not.
    if (!m_doScrollRectOptimization || std::abs(m_lastPos - position) < m_distanceMarginToLoad) return;
    m_lastPos = position;

    const Rect view = m_setlistScrollTransform->LocalRect();
    for (const Ref<UISetlist>& block : m_uiSetlists) {
        const RectTransform& rectangle = *block->m_setlistRectTransform;
        // This is the block's origin in the viewport's space, and its extent is added to get the
        // edges. In a view from -300 to 300 with a margin of 1, an origin at 350 and an extent of
        // -100 to 0 give 250 to 350, which counts as visible.
        const float height = m_setlistScrollTransform->Owner().InverseTransformPoint(rectangle.Owner().Position()).y;
        const Rect extent = rectangle.LocalRect();
        block->SetSetlistVisible(view.Min().y - m_distanceMarginToLoad <= height + extent.Max().y &&
                                 height + extent.Min().y <= view.Max().y + m_distanceMarginToLoad);
    }
}

}  // namespace orvex
