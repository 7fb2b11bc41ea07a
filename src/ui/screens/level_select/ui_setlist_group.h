#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Canvas;
class ContentSizeFitter;
class LayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace orvex {

class GameModeSetlists;
class Level;
class UILevel;
class UISetlist;

/// Level select's list: a block for each setlist of a mode, built once and then left out of the layout passes.
class UISetlistGroup : public Component {
    DECLARE_TYPE(UISetlistGroup, Component);

public:
    /// Empty for a level that no block holds.
    Ref<UILevel> GetUiLevel(const Ref<Level>& level) const;
    /// Switches off the images of the blocks that are out of view, once the list has moved far enough.
    void UpdateSetListVisibility();

private:
    void OnCreate() override;
    void OnStart() override { StartRoutine(FreezeLayout()); }
    Routine FreezeLayout();

    Ref<UISetlist> m_setlistTemplate;
    Ref<Object> m_setlistLayoutParent;
    Ref<LayoutGroup> m_setListLayout;
    Ref<ContentSizeFitter> m_setListSizeFitter;
    Ref<GameModeSetlists> m_gameMode;
    Ref<Canvas> m_canvas;  ///< The one on its own object unless set.
    bool m_doScrollRectOptimization = false;
    Ref<ScrollRect> m_setlistScrollRect;
    Ref<RectTransform> m_setlistScrollTransform;  ///< The viewport.
    float m_distanceMarginToLoad = 1;             ///< In the viewport's units.

    float m_lastPos = 9999;
    std::vector<Ref<UISetlist>> m_uiSetlists;
};

}  // namespace orvex
