#pragma once

#include "core/prelude.h"
#include "engine/reflection/described.h"

namespace orvex {

/// A wave manager that offers time peaches: their chance rises with each fruit that is not one.
class IPeachTimeHandler : public Interface {
public:
    /// From 0 to 1.
    virtual float CurrentTimePeachChance() const = 0;
    virtual void ResetTimePeachChance() = 0;
    virtual void IncreaseTimePeachChance() = 0;
};

}  // namespace orvex
