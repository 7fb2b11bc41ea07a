#pragma once

// Only a speed-up: every file still includes what it uses. Nothing of the project belongs here but the scene runtime,
// since a change to any of it rebuilds everything.

#include <algorithm>
#include <array>
#include <cmath>
#include <coroutine>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "engine/system/log.h"
