#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
}

namespace orvex {

/// A bar that is filled to a fraction.
class UIProgressBar : public Component {
    DECLARE_TYPE(UIProgressBar, Component);

public:
    float Progress() const { return m_progress; }
    void SetProgress(float progress);

private:
    void OnCreate() override { SetProgress(m_progress); }

    float m_progress = 0;
    Ref<Image> m_bar;
};

}  // namespace orvex
