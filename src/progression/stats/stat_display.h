#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class TextGraphic;
}

namespace orvex {

class Stat;
class StatConfig;

/// One line of a board: a statistic's name and its current value.
class StatDisplay : public Component {
    DECLARE_TYPE(StatDisplay, Component);

    void OnEnable() override;
    void OnStart() override;
    void Initialize();
    void ShowName();
    void OnStatChanged();

    Ref<StatConfig> m_statConfig;
    Ref<TextGraphic> m_statNameText;
    Ref<TextGraphic> m_valueText;
    Ref<Stat> m_stat;
};

}  // namespace orvex
