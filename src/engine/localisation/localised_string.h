#pragma once

#include <string>

#include "engine/localisation/format.h"

namespace engine {

class Json;

/// A field that holds a text to be shown. Content writes its term: `"m_title": "LOADING"`.
struct LocalisedString {
    std::string term;

    bool IsEmpty() const { return term.empty(); }
    /// In the current language; empty without a term.
    std::string Text() const;

    /// The text with its `{0}`, `{1:0.}` and so on filled.
    template <class... Args>
    std::string Format(const Args&... args) const {
        return engine::Format(Text(), args...);
    }

    bool operator==(const LocalisedString&) const = default;

    void FromJson(const Json& json);
    void ToJson(Json& json) const;
};

}  // namespace engine
