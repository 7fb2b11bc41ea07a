#pragma once

// Everything that a mesh recipe needs.
#include <string>

#include "artgen/recipe/noise.h"
#include "artgen/recipe/recipe.h"
#include "artgen/shapes/glb.h"
#include "artgen/shapes/joinery.h"
#include "artgen/shapes/solids.h"
