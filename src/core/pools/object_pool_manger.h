#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class ObjectPool;

/// Initialises the pools on its object and below it, and tidies their recycled instances once a frame.
class ObjectPoolManger : public Component {
    DECLARE_TYPE(ObjectPoolManger, Component);

    void OnCreate() override;
    void OnFrame() override;

    std::vector<Ref<ObjectPool>> m_objectPools;
};

}  // namespace orvex
