#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class BoxCollider;
class Canvas;
class RectMask2D;
}  // namespace engine

namespace orvex {

/// A screen of the tutorial's on the pad. It follows `m_screenActive`, which is there to be animated.
class TutorialPadUIScreen : public Component {
    DECLARE_TYPE(TutorialPadUIScreen, Component);

public:
    /// Holds only until the next frame, unless `m_screenActive` agrees.
    void SetUIScreenActive(bool isActive);
    /// Takes every box collider under the canvas for a touch volume of its own.
    void GrabAllScreenColliders();

private:
    void OnCreate() override { SetUIScreenActive(m_screenActive); }
    void OnFrame() override;

    void SetCollidersEnabled(bool enabled) const;

    Ref<Canvas> m_screenCanvas;
    Ref<RectMask2D> m_screenMask;  ///< Optional.
    std::vector<Ref<BoxCollider>> m_screenUIColliders;
    EventList<> m_onScreenSetActive;
    bool m_screenActive = false;

    bool m_prevScreenActive = false;
};

/// A group of such screens, which it can only hide: each comes back by itself.
class TutorialPadPanel : public Component {
    DECLARE_TYPE(TutorialPadPanel, Component);

public:
    void SetTutorialPanelsVisible(bool isVisible);

private:
    void OnStart() override { SetTutorialPanelsVisible(!m_hideScreensOnStart); }

    bool m_hideScreensOnStart = false;
    std::vector<Ref<TutorialPadUIScreen>> m_screens;
};

}  // namespace orvex
