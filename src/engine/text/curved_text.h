#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Sets the text on its object along a circle.
class CurvedText : public Component {
    DECLARE_TYPE(CurvedText, Component);

public:
    /// Lays the text out again.
    void ForceUpdate();

private:
    void OnEnable() override { ForceUpdate(); }
    void OnDisable() override { ForceUpdate(); }
    void OnFieldsChanged() override { ForceUpdate(); }

    float m_radius = 1;  ///< In the object's units. The text runs over the top, or along the bottom if it is negative.
};

}  // namespace engine
