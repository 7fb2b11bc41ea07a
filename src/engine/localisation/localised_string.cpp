/*
 * Reads and writes a field as its bare term, looks the text up anew on each call, and registers
 * each non-empty term it reads with the content check.
 */
#include "engine/localisation/localised_string.h"

#include "engine/localisation/localisation.h"
#include "engine/reflection/value_type.h"
#include "engine/system/json.h"

namespace engine {

std::string LocalisedString::Text() const { return Localisation::Translate(term); }

void LocalisedString::FromJson(const Json& json) {
    if (!json.IsText() && !json.IsNull()) throw ContentFault("expected a term, not " + std::string(json.KindName()));
    term = json.AsText();
    if (!IsEmpty()) Localisation::ExpectTerm(term);
}

void LocalisedString::ToJson(Json& json) const { json = term; }

}  // namespace engine
