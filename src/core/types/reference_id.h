#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/reflection/described.h"

namespace orvex {

/// Something whose state is stored under a key that never changes.
class IReferenceId : public Interface {
public:
    virtual std::string GetReferenceId() const = 0;
};

}  // namespace orvex
