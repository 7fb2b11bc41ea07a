/*
 * Reads and writes particle ranges as JSON and describes the fields of a burst.
 */
#include "engine/particles/particle_settings.h"

#include "engine/reflection/describe.h"
#include "engine/system/json.h"

namespace engine {

DESCRIBE_TYPE(ParticleBurst) {
    FIELD(count);
    FIELD(time);
}

void ParticleRange::FromJson(const Json& json) {
    if (json.IsNumber()) {
        *this = json.AsFloat();
    } else if (json.Size() == 2 && json[0].IsNumber() && json[1].IsNumber()) {
        *this = {json[0].AsFloat(), json[1].AsFloat()};
    } else {
        throw ContentFault("expected a number or [min, max]");
    }
}

// Equal ends are written as one number, so an authored [2, 2] comes back as 2, which FromJson
// reads as the same range.
void ParticleRange::ToJson(Json& json) const { json = min == max ? Json(min) : Json::Array({min, max}); }

}  // namespace engine
