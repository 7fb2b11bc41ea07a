#pragma once

#include "engine/ui/rect_transform.h"

namespace engine {

/// Gives its rectangle the size that the text or layout group on the same object prefers.
class ContentSizeFitter : public RectComponent {
    DECLARE_TYPE(ContentSizeFitter, RectComponent);

public:
    void Fit(Axis axis);

private:
    void OnEnable() override;

    bool m_fitWidth = false;
    bool m_fitHeight = true;
};

}  // namespace engine
