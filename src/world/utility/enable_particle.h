#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// Restarts the effects of an object by switching it off and on.
class EnableParticle : public Component {
    DECLARE_TYPE(EnableParticle, Component);

public:
    void TriggerParticle() const;

private:
    Ref<Object> m_particle;
};

}  // namespace orvex
