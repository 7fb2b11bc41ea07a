#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator/animator_id.h"

namespace engine {

class Json;

/// Tests of parameters that must all pass, authored as one text: "Open && !LeftHand && Speed > 1.5".
struct AnimatorCondition {
    struct Test {
        std::string name;
        AnimatorId parameter;
        bool wantsAbove = true;
        float threshold = 0.5f;  ///< Flags and triggers are 0 or 1.

        bool Passes(float value) const { return wantsAbove ? value > threshold : value < threshold; }
    };

    std::vector<Test> tests;

    void FromJson(const Json& json);
    void ToJson(Json& json) const;
};

}  // namespace engine
