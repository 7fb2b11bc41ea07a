#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class CumulativeHitInteraction;

/// Floats a note of how many of a hunt's targets have been found.
class DisplayHiddenFruitCounter : public Component {
    DECLARE_TYPE(DisplayHiddenFruitCounter, Component);

public:
    /// Call it after the hunt has counted the hit.
    void DisplayCounter();

private:
    Ref<Object> m_counter;  ///< A template with a text on it or below it.
    Ref<CumulativeHitInteraction> m_cumulativeHitInteraction;
};

}  // namespace orvex
