/*
 * Exposes one operation that cycles the active state of an optional object; without one it does
 * nothing.
 */
#include "world/utility/enable_particle.h"

namespace orvex {

DESCRIBE_TYPE(EnableParticle) {
    FIELD(m_particle);
    OPERATION(TriggerParticle);
}

void EnableParticle::TriggerParticle() const {
    if (!m_particle) return;
    m_particle->SetActive(false);
    m_particle->SetActive(true);
}

}  // namespace orvex
