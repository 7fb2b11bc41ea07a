/*
 * Turns terms into texts: a lookup tries the current language's table, then the English one, and
 * what it finds has its named parameters filled by the registered sources. Tables, sources and
 * expected terms are shared through the `PerRun` values. Changing the language swaps the table
 * first, then stores the choice, then raises `OnLocalize`. A content check works apart from this
 * state's tables: it loads the languages afresh and reports terms that have no English text.
 */
#include "engine/localisation/localisation.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/content/content.h"
#include "engine/localisation/text_table.h"
#include "engine/scene/runtime.h"
#include "engine/system/log.h"
#include "engine/system/preferences.h"

namespace engine {
namespace {

constexpr std::string_view kLanguageKey = "Language";

TextTable LoadTable(std::string_view language) {
    Faults faults;
    TextTable table(language, faults);
    for (const std::string& fault : faults) LogError("{}", fault);
    return table;
}

struct Texts {
    std::vector<std::string> languages = TextTable::ListLanguages();
    std::string language{Localisation::kFallbackLanguage};
    // Members are initialised in the order declared, so `language` must stay above this one; here
    // it still names the fallback.
    TextTable fallback = LoadTable(language);
    TextTable current;  ///< Empty while the fallback is the current language.

    // The result is ignored on purpose of the default: if the stored name is not among the
    // languages, the texts stay in English.
    Texts() { Select(Runtime::Prefs().GetString(kLanguageKey)); }

    // A refused name leaves both the language and its table untouched. The fallback is accepted
    // even if it has no folder.
    bool Select(std::string_view name) {
        const bool isFallback = name == Localisation::kFallbackLanguage;
        if (!isFallback && std::ranges::find(languages, name) == languages.end()) return false;
        language = name;
        current = isFallback ? TextTable() : LoadTable(name);
        return true;
    }

    // The pointer leads into one of the tables, so one from `current` must not be kept across a
    // `Select`.
    const std::string* Find(std::string_view term) const {
        const std::string* text = current.Find(term);
        return text ? text : fallback.Find(term);
    }
};

PerRun<Texts> s_texts;
PerRun<std::vector<Ref<IParameterSource>>> s_sources;
PerRun<std::set<std::string>> s_expectedTerms;

// Names that do not start with a letter are turned down before any source is asked, which leaves
// `{0}` and `{1:0.}` for `Format`.
std::optional<std::string> ParameterValue(std::string_view name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front()))) return std::nullopt;
    for (const Ref<IParameterSource>& source : *s_sources) {
        if (!source) continue;
        if (std::optional<std::string> value = source->GetParameterValue(name)) return value;
    }
    return std::nullopt;
}

// Works from one closing brace to the next and pairs it with the nearest opening brace before it.
// With "Ann" for `player`, "Hi {player}, {0}" first yields "Hi Ann", then ", {0}" is copied as it
// is. Values go straight to the result, so braces inside them are not filled again.
std::string FillParameters(std::string_view text) {
    std::string result;
    for (size_t closing = 0; (closing = text.find('}')) != std::string_view::npos; text.remove_prefix(closing + 1)) {
        const size_t opening = text.rfind('{', closing);
        const std::optional<std::string> value = opening == std::string_view::npos
                                                     ? std::nullopt
                                                     : ParameterValue(text.substr(opening + 1, closing - opening - 1));
        result.append(text.substr(0, value ? opening : closing + 1)).append(value.value_or(""));
    }
    return result.append(text);
}

void CheckTexts(Faults& faults) {
    const TextTable english(Localisation::kFallbackLanguage, faults);
    const auto expectInEnglish = [&](std::string_view term, std::string_view user) {
        if (english.Find(term)) return;
        faults.push_back(fmt::format("{} has the term \"{}\", which texts/{} lacks{}", user, term,
                                     Localisation::kFallbackLanguage, SuggestName(term, english.Terms())));
    };
    for (const std::string& term : *s_expectedTerms) expectInEnglish(term, "content");
    for (const std::string& language : TextTable::ListLanguages()) {
        // The English table above has already reported the faults of its files; loading it again
        // would list them twice.
        if (language == Localisation::kFallbackLanguage) continue;
        const TextTable table(language, faults);
        for (const std::string_view term : table.Terms()) expectInEnglish(term, "texts/" + language);
    }
}

[[maybe_unused]] const bool kRegistered = RegisterContentCheck(&CheckTexts);

}  // namespace

const std::vector<std::string>& Localisation::Languages() { return s_texts->languages; }

const std::string& Localisation::CurrentLanguage() { return s_texts->language; }

void Localisation::SetLanguage(std::string_view language) {
    if (language == CurrentLanguage()) return;
    // Selecting comes before saving, so an unknown name never reaches the preferences.
    if (!s_texts->Select(language)) return LogError("There are no texts in the language \"{}\"", language);
    Runtime::Prefs().SetString(kLanguageKey, language);
    Runtime::Prefs().Save();
    LocalizeAll();
}

void Localisation::LocalizeAll() { OnLocalize->Raise(); }

bool Localisation::HasTerm(std::string_view term) { return s_texts->Find(term) != nullptr; }

std::string Localisation::Translate(std::string_view term) {
    const std::string* text = s_texts->Find(term);
    return text ? FillParameters(*text) : std::string(term);
}

void Localisation::AddParameterSource(IParameterSource& source) {
    // Clears out references that have become null, so the list does not grow with sources that are
    // gone.
    std::erase(*s_sources, nullptr);
    if (std::find(s_sources->begin(), s_sources->end(), &source) == s_sources->end()) s_sources->emplace_back(source);
}

void Localisation::RemoveParameterSource(IParameterSource& source) { std::erase(*s_sources, &source); }

void Localisation::ExpectTerm(std::string_view term) { s_expectedTerms->emplace(term); }

}  // namespace engine
