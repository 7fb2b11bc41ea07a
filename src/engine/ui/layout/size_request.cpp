/*
 * Works out two factors from the summed request that then apply to every single one. A total of
 * 100 to 200 in a room of 150 puts each halfway.
 */
#include "engine/ui/layout/size_request.h"

#include "engine/math/scalar.h"

namespace engine {

RoomSharing::RoomSharing(const SizeRequest& total, float room)
    : m_towardsPreferred(InverseLerp(total.min, total.preferred, room)) {
    if (total.flexible > 0 && room > total.preferred) m_perFlexible = (room - total.preferred) / total.flexible;
    // Comes last, since SizeOf reads both factors.
    m_unused = room - SizeOf(total);
}

float RoomSharing::SizeOf(const SizeRequest& request) const {
    return Lerp(request.min, request.preferred, m_towardsPreferred) + request.flexible * m_perFlexible;
}

}  // namespace engine
