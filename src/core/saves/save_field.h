#pragma once

#include <string_view>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Json;
}

namespace orvex {

/// How values of one type are saved. There is one for each type, so equal addresses mean equal types.
struct SaveCodec {
    Json (*write)(void* value);
    bool (*read)(const Json& json, void* value);  ///< False for JSON of the wrong kind.
    void (*copy)(const void* from, void* to);
    bool isPlainValue;
};

/// One member of a live object, under its key in the document. Made by `SAVED` in save_codec.h.
struct SaveField {
    std::string_view key;
    void* value;
    const SaveCodec* codec;
};

using SaveFields = std::vector<SaveField>;

Json WriteFields(const SaveFields& fields);

/// Skips unknown keys and leaves fields without a key alone. After a failure some fields may have been read.
bool ReadFields(const Json& json, const SaveFields& fields);

}  // namespace orvex
