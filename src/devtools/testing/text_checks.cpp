#include "devtools/testing/text_checks.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "core/logging/logging.h"
#include "engine/scene/runtime.h"
#include "engine/system/files.h"
#include "engine/text/localize.h"
#include "engine/text/text_label.h"
#include "engine/text/text_panel_label.h"
#include "engine/text/utf8.h"

namespace orvex {
namespace {

std::unique_ptr<Asset> ImportText(const std::filesystem::path& file) {
    std::error_code error;
    std::optional<std::string> text = ReadFile(file, &error);
    if (!text) throw ContentFault(error.message());
    return std::make_unique<TextAsset>(std::move(*text));
}

const bool kRegistered = RegisterImporter(".txt", &ImportText);

/// Adds each character of `text` that neither list holds yet to `into`, in order of first appearance.
void AddNew(std::vector<char32_t>& into, std::string_view text, const std::vector<char32_t>& skip = {}) {
    while (!text.empty()) {
        const char32_t c = TakeCharacter(text);
        if (std::ranges::find(skip, c) == skip.end() && std::ranges::find(into, c) == into.end()) into.push_back(c);
    }
}

bool IsLocalised(const Object& object) {
    const Ref<Localize> localize = object.GetComponent<Localize>();
    return localize && localize->IsEnabled();
}

}  // namespace

DESCRIBE_TYPE(TextAsset) { FIELD(m_text); }

DESCRIBE_TYPE(LocalizationChecker) { OPERATION(CheckAllTextForLocalization); }

std::string LocalizationChecker::CheckAllTextForLocalization() {
    std::vector<const Object*> texts;
    for (const Ref<TextLabel>& text : FindComponents<TextLabel>(Inactive::Include)) texts.push_back(&text->Owner());
    for (const Ref<TextPanelLabel>& text : FindComponents<TextPanelLabel>(Inactive::Include)) {
        texts.push_back(&text->Owner());
    }
    std::string findings;
    int count = 0;
    for (const Object* object : texts) {
        if (IsLocalised(*object)) continue;
        findings += fmt::format("\n {} is missing an active Localization component!\n {}\n--{}--", object->Name(),
                                object->Path(), count++);
    }
    std::string report = fmt::format(
        "{} Localization Check Complete! Open this log for more information... \nIf this message is truncated, please "
        "open the editor log for the full details.{}",
        count, findings);
    Logging::Log(report, this);
    return report;
}

DESCRIBE_TYPE(TextDifferenceDumper) {
    FIELD(m_textToAnalyze).Required();
    FIELD(m_textToIgnore).Required();
    FIELD(m_fileName);
    OPERATION(DumpDifferences);
}

void TextDifferenceDumper::DumpDifferences() {
    AddNew(m_charsToIgnore, m_textToIgnore->Text());
    AddNew(m_charDifferences, m_textToAnalyze->Text(), m_charsToIgnore);
    std::string line;
    for (const char32_t c : m_charDifferences) AppendCharacter(line, c);

    const std::filesystem::path folder = Runtime::DataFolder() / "Assets" / "Resources";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / (m_fileName + ".txt");
    std::ofstream file(path, std::ios::app);
    file << line << '\n';
    file.close();
    if (!file) throw std::runtime_error("Cannot write " + path.string());
}

}  // namespace orvex
