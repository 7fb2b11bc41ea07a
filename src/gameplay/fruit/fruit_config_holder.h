#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class FruitConfig;

/// Lists every kind of fruit. Peers name a kind by its index, so the order must be the same for all of them.
class FruitConfigHolder : public Component {
    DECLARE_TYPE(FruitConfigHolder, Component);

public:
    static inline PerRun<Ref<FruitConfigHolder>> Instance;

    void Initialise() { Instance = this; }
    const std::vector<Ref<FruitConfig>>& FruitConfigs() const { return m_fruitConfigs; }

private:
    void OnCreate() override;

    std::vector<Ref<FruitConfig>> m_fruitConfigs;
};

}  // namespace orvex
