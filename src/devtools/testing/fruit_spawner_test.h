#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/utility/ranged_values.h"
#include "engine/scene/component.h"

namespace orvex {

class FruitConfig;

/// Launches a random fruit from where it stands, as a dynamic body, for trying cuts and shots by hand.
class FruitSpawnerTest : public Component {
    DECLARE_TYPE(FruitSpawnerTest, Component);

public:
    /// Does nothing while there is no fruit to choose or no fruit manager.
    void SpawnFruit();

private:
    std::vector<Ref<FruitConfig>> m_possibleFruit;
    RangedVector3 m_velocityRange;  ///< Metres per second, drawn per axis.
};

}  // namespace orvex
