#pragma once

#include "core/prelude.h"
#include "engine/reflection/flags.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class ScrollRect;
}

namespace orvex {

/// Whether any of `item` lies within `view`, widened by `margin`, along that axis. The item must be below the view.
bool IsInView(const RectTransform& item, const RectTransform& view, Axis axis, float margin);

/// Switches the collider of a list's entry off while that is scrolled out of view.
class UIScrollRectColliderEnabler : public RectComponent {
    DECLARE_TYPE(UIScrollRectColliderEnabler, RectComponent);

public:
    enum class ScrollDirection { Horizontal = 1, Vertical = 2 };

    Ref<ScrollRect> m_scrollRect;  ///< May be set later.

private:
    void OnEnable() override;
    Routine Listen();
    void SetColliderState();

    float m_distanceMarginForLoad = 0.5F;  ///< In the list's units.
    ScrollDirection m_scrollDirection{};
    bool m_isListening = false;
};
FLAG_OPERATORS(UIScrollRectColliderEnabler::ScrollDirection);

}  // namespace orvex
