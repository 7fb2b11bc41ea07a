#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// The trigger volume on top of a hoop.
class BasketballChecker : public Component {
    DECLARE_TYPE(BasketballChecker, Component);

public:
    bool m_tophit = false;  ///< Set by any contact. The hoop clears it.

private:
    void OnTriggerEnter(Collider& /*other*/) override { m_tophit = true; }
};

}  // namespace orvex
