/*
 * Each physics step accelerates the body towards the anchor, whatever its mass: 0.5 metres apart
 * at 60 gives 30.
 */
#include "game/world/spring_tether.h"

#include "engine/physics/rigidbody.h"

namespace orvex {

DESCRIBE_TYPE(SpringTether) {
    FIELD(m_body).Required();
    FIELD(m_anchor).Required();
    FIELD(m_stiffness);
}

void SpringTether::OnPhysicsStep() {
    m_body->AddForce((m_anchor->Position() - m_body->Position()) * m_stiffness, ForceMode::Acceleration);
}

}  // namespace orvex
