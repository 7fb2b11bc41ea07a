/*
 * Turns a save object into text and back, and copies fields between objects, all through the lists
 * from `DocumentFields`. A list refers to the object's own members, so reading or copying through
 * it changes that object directly.
 */
#include "core/saves/player_data_object.h"

#include <algorithm>

#include "core/saves/save_codec.h"

namespace orvex {
namespace {

void CopyFields(const SaveFields& sources, const SaveFields& targets) {
    for (const SaveField& source : sources) {
        const auto target = std::ranges::find(targets, source.key, &SaveField::key);
        // The codec must match too, so that `copy` gets two values of one type. Other target
        // fields keep their values.
        if (target != targets.end() && target->codec == source.codec) source.codec->copy(source.value, target->value);
    }
}

}  // namespace

std::string PlayerDataObject::Serialise() { return WriteFields(DocumentFields()).Dump(); }

bool PlayerDataObject::Deserialise(std::string_view text) {
    const std::optional<Json> json = Json::Parse(text);
    return json && ReadFields(*json, DocumentFields());
}

SaveFields PlayerDataObject::DocumentFields() {
    SaveFields fields = Fields();
    // Added here so that no class has to list it; hence the copy functions below carry the version
    // over too.
    fields.push_back(SAVED(m_version));
    return fields;
}

void CopyMatchingFields(PlayerDataObject& from, PlayerDataObject& to) {
    CopyFields(from.DocumentFields(), to.DocumentFields());
}

void DeepMemberwiseClone(PlayerDataObject& from, PlayerDataObject& to) {
    SaveFields sources = from.DocumentFields();
    std::erase_if(sources, [](const SaveField& field) { return !field.codec->isPlainValue; });
    CopyFields(sources, to.DocumentFields());
}

}  // namespace orvex
