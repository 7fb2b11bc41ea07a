#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/event.h"
#include "engine/scene/per_run.h"

namespace engine {

/// Supplies the values of named parameters such as `{player}` in translations.
class IParameterSource : public Interface {
public:
    /// `name` comes without its braces. Nothing leaves the parameter to the next source.
    virtual std::optional<std::string> GetParameterValue(std::string_view name) const = 0;
};

/// The game's texts, by term, in the player's language.
///
/// A language is a folder `texts/LANGUAGE` of any number of files, each a JSON object from terms to texts.
class Localisation {
public:
    static constexpr std::string_view kFallbackLanguage = "English";

    /// Everything that shows a text should look it up again.
    static inline PerRun<Event<>> OnLocalize;

    /// Sorted.
    static const std::vector<std::string>& Languages();
    static const std::string& CurrentLanguage();
    /// Keeps the choice for later runs, and raises `OnLocalize` if it is a change. An unknown language is an error.
    static void SetLanguage(std::string_view language);
    /// Raises `OnLocalize`.
    static void LocalizeAll();

    static bool HasTerm(std::string_view term);
    /// The term's text in the current language, else in English, else the term itself. Named parameters that a source
    /// knows are filled in; other braces stay, for `Format` and `ReplaceAll`.
    static std::string Translate(std::string_view term);

    /// Sources are asked in the order added, for as long as they live. Adding one twice adds it once.
    static void AddParameterSource(IParameterSource& source);
    static void RemoveParameterSource(IParameterSource& source);

    /// Tells the content check that content names this term, which must therefore have an English text.
    static void ExpectTerm(std::string_view term);
};

}  // namespace engine
