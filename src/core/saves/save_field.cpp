/*
 * Saves and loads an object through its list of fields, with each field's codec working directly
 * on the live member it points to. Loading stops at the first codec that fails.
 */
#include "core/saves/save_field.h"

#include <algorithm>

#include "engine/system/json.h"

namespace orvex {

Json WriteFields(const SaveFields& fields) {
    Json json = Json::Object();
    for (const SaveField& field : fields) json.Set(field.key, field.codec->write(field.value));
    return json;
}

bool ReadFields(const Json& json, const SaveFields& fields) {
    return json.IsObject() && std::ranges::all_of(fields, [&json](const SaveField& field) {
               const Json* value = json.Find(field.key);
               return !value || field.codec->read(*value, field.value);
           });
}

}  // namespace orvex
