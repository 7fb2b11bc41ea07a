#pragma once

#include "core/prelude.h"
#include "engine/scene/object.h"

namespace orvex {

class LevelRewardConfig;
class UIGradeReward;

/// Replaces the container's children by a row for each grade reward that the configuration shows.
void ListGradeRewards(const LevelRewardConfig& config, const UIGradeReward& rowTemplate, Object& container);

}  // namespace orvex
