#pragma once

#include <vector>

#include "game/spawning/spawner.h"

namespace orvex {

/// Puts one fruit in each enabled cell of a grid, from the bottom row up. The grid spans `m_positionOffset` in the
/// world's x and y.
class SpawnerGrid : public Spawner {
    DECLARE_TYPE(SpawnerGrid, Spawner);

public:
    int GetNumberOfFruitToSpawn() const override;
    Vec3 GetNextFruitPosition() override;
    void Check(Faults& faults) const override;

private:
    Vec3 CellCentre(int row, int column) const;

    int m_columns = 1;
    int m_rows = 1;
    std::vector<int> m_spawnLocations{0};  ///< Row by row, from the top: 1 for a fruit, 0 for none.
};

}  // namespace orvex
