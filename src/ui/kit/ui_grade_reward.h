#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class TextPanelLabel;
}  // namespace engine

namespace orvex {

/// The row of one grade's reward. Whoever lists the rewards fills it in.
class UIGradeReward : public Component {
    DECLARE_TYPE(UIGradeReward, Component);

public:
    Ref<TextPanelLabel> m_grade;
    Ref<TextPanelLabel> m_amount;
    Ref<Image> m_image;
};

}  // namespace orvex
