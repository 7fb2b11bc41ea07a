#pragma once

#include "engine/ui/rect_transform.h"

namespace engine {

/// Overrides the room that its object asks of a layout. A negative value leaves that part of the request alone.
class LayoutElement : public RectComponent {
    DECLARE_TYPE(LayoutElement, RectComponent);

public:
    float PreferredWidth() const { return m_preferredWidth; }
    float PreferredHeight() const { return m_preferredHeight; }
    void SetPreferredWidth(float width);
    void SetPreferredHeight(float height);
    bool IgnoresLayout() const { return m_ignoreLayout; }
    void SetIgnoresLayout(bool ignore);

    SizeRequest Amend(SizeRequest request, Axis axis) const;

private:
    void OnEnable() override { Mark(); }
    void OnDisable() override { Mark(); }
    void OnFieldsChanged() override { Mark(); }
    void Mark();

    float m_preferredWidth = -1;
    float m_preferredHeight = -1;
    float m_flexibleWidth = -1;
    float m_flexibleHeight = -1;
    bool m_ignoreLayout = false;
};

}  // namespace engine
