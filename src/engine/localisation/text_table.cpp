/*
 * Builds one language's table by parsing the JSON files under its folder and merging their members
 * into a single map. Faults are collected rather than thrown, so one bad file or entry does not
 * keep the others from loading.
 */
#include "engine/localisation/text_table.h"

#include <set>

#include <fmt/format.h>

#include "engine/content/content.h"
#include "engine/system/files.h"
#include "engine/system/json.h"

namespace engine {

std::vector<std::string> TextTable::ListLanguages() {
    std::set<std::string> languages;
    for (const std::string& file : Content::ListFiles("texts")) {
        // For "texts/English/menu.json" start is 6 and end is 13, which gives "English". A file
        // directly in `texts` has no second slash and names no language.
        const size_t start = file.find('/') + 1;
        const size_t end = file.find('/', start);
        if (end != std::string::npos) languages.insert(file.substr(start, end - start));
    }
    return {languages.begin(), languages.end()};
}

TextTable::TextTable(std::string_view language, Faults& faults) {
    for (const std::string& path : Content::ListFiles(fmt::format("texts/{}", language))) {
        if (path.ends_with(".json")) AddFile(path, faults);
    }
}

const std::string* TextTable::Find(std::string_view term) const {
    const auto found = m_texts.find(term);
    return found == m_texts.end() ? nullptr : &found->second;
}

// The views point at the map's keys, so they must not outlive the table.
std::vector<std::string_view> TextTable::Terms() const {
    std::vector<std::string_view> terms;
    for (const auto& [term, text] : m_texts) terms.push_back(term);
    return terms;
}

void TextTable::AddFile(const std::string& path, Faults& faults) {
    JsonError error;
    const std::optional<Json> table = Json::Parse(ReadFile(Content::FindFile(path).value_or("")).value_or(""), &error);
    if (!table || !table->IsObject()) {
        faults.push_back(fmt::format("{}: {}", path, table ? "expected an object of terms" : error.ToString()));
        return;
    }
    for (const auto& [term, text] : table->Members()) {
        if (!text.IsText()) {
            faults.push_back(fmt::format("{}:{}: \"{}\" is {}, not a text", path, text.Line(), term, text.KindName()));
        } else if (!m_texts.emplace(term, text.AsText()).second) {
            faults.push_back(fmt::format("{}:{}: another file already has \"{}\"", path, text.Line(), term));
        }
    }
}

}  // namespace engine
