#pragma once

#include "artgen/shapes/solids.h"

// Painted pieces that several of the garden's props and buildings share.
namespace artgen {

/// A chamfered timber or stone whose underside is centred on `base`.
Mesh Block(Vec3 size, Vec3 base, Colour colour);
/// Upright boards side by side in the XY plane, centred, each of a slightly different shade.
Mesh Planks(Vec3 size, int count, Colour colour);
/// A tiled, hipped roof with lifted corners. Its eaves lie at y = 0 and its ridge runs along X.
Mesh Roof(Vec2 size, float height, Colour tiles = kSlate);
/// A faceted stone, sunk a little below y = 0, mossy on top.
Mesh Boulder(Vec3 radii, std::uint32_t seed);
/// A ribbed paper lantern, one unit tall, that hangs from the origin.
Mesh PaperLantern(Colour paper);
/// A painted profile turned about Y: every band between two points takes the next of the colours, in a cycle.
Mesh Banded(const Outline& profile, const std::vector<Colour>& colours, int sides);

}  // namespace artgen
