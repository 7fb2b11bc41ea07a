/*
 * Spawns one fruit for each non-zero cell, taking both the count and the positions from
 * m_spawnLocations.
 */
#include "game/spawning/spawner_grid.h"

namespace orvex {

DESCRIBE_TYPE(SpawnerGrid) {
    FIELD(m_columns);
    FIELD(m_rows);
    FIELD(m_spawnLocations);
}

void SpawnerGrid::Check(Faults& faults) const {
    Spawner::Check(faults);
    if (std::ssize(m_spawnLocations) != std::ptrdiff_t{m_columns} * m_rows) {
        faults.emplace_back("m_spawnLocations needs one entry for each cell");
    }
}

int SpawnerGrid::GetNumberOfFruitToSpawn() const {
    return static_cast<int>(std::ssize(m_spawnLocations) - std::ranges::count(m_spawnLocations, 0));
}

Vec3 SpawnerGrid::GetNextFruitPosition() {
    int filled = 0;
    for (int row = m_rows - 1; row >= 0; --row) {
        for (int column = 0; column < m_columns; ++column) {
            if (m_spawnLocations.at(row * m_columns + column) == 0) continue;
            // With two columns and cells 1, 0, 1, 1, the order is index 2, 3, 0, so
            // m_numFruitSpawned of 2 gives the top left cell.
            if (filled++ == m_numFruitSpawned) return CellCentre(row, column);
        }
    }
    return Spawner::GetNextFruitPosition();
}

Vec3 SpawnerGrid::CellCentre(int row, int column) const {
    // Adding a half gives the centre: two columns across a width of 4 lie 1 and 3 from the left
    // edge.
    const Vec2 intoBox = Vec2(m_positionOffset.GetRange()) * (Vec2(column, row) + 0.5F) / Vec2(m_columns, m_rows);
    return Owner().Position() + Vec3(m_positionOffset.m_min.x + intoBox.x, m_positionOffset.m_max.y - intoBox.y, 0);
}

}  // namespace orvex
