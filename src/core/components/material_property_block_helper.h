#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/render/assets/property_block.h"
#include "engine/scene/component.h"

namespace engine {
class Renderer;
}

namespace orvex {

/// Switches some renderers between two sets of property values. A property that only one set has keeps its last value.
class MaterialPropertyBlockHelper : public Component {
    DECLARE_TYPE(MaterialPropertyBlockHelper, Component);

public:
    enum class PropBlockTypes { Int, Float, Vector, Color };

    struct PropBlockVals {
        DECLARE_RECORD(PropBlockVals);

        std::string m_propertyName;
        PropBlockTypes m_propertyType = PropBlockTypes::Int;
        int m_intValue = 0;
        float m_floatValue = 0;
        Vec2 m_vectorValue;
        Color m_colorValue = kClear;
    };

    void SetPropertyBlocksActive(bool isActive);

private:
    void Write(const PropBlockVals& value);

    std::vector<Ref<Renderer>> m_renderers;
    std::vector<PropBlockVals> m_propertyActiveValues;
    std::vector<PropBlockVals> m_propertyInactiveValues;
    PropertyBlock m_propertyBlock;
};

}  // namespace orvex
