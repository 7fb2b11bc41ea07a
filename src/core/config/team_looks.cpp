/*
 * Lists the authored fields of team looks and dissolve distances; the holder of teams adds none of
 * its own.
 */
#include "core/config/team_looks.h"

namespace orvex {

DESCRIBE_TYPE(Faction) {
    FIELD(m_name);
    FIELD(m_mainColor);
    FIELD(m_secondaryColor);
    FIELD(m_emblem);
    FIELD(m_emblemOffset);
}

DESCRIBE_TYPE(FactionsHolder) {}

DESCRIBE_TYPE(DitherValues) {
    FIELD(m_invaderDitherMinDistance);
    FIELD(m_invaderDitherFallOff);
}

}  // namespace orvex
