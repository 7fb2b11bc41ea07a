#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/content/asset.h"
#include "engine/scene/component.h"

// Two checks of the game's texts for developers: lettering without localisation, and the characters that a text uses.

namespace orvex {

/// A plain text file of the content, such as "texts/credits.txt", or a text written in place as `m_text`.
class TextAsset : public Asset {
    DECLARE_TYPE(TextAsset, Asset);

public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : m_text(std::move(text)) {}

    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

/// Lists every world and screen text, inactive ones included, that has no enabled `Localize`.
class LocalizationChecker : public Component {
    DECLARE_TYPE(LocalizationChecker, Component);

public:
    /// Logs the report, and returns it.
    std::string CheckAllTextForLocalization();
};

/// Lists the characters of one text that another does not have, for choosing what a font must hold.
class TextDifferenceDumper : public Component {
    DECLARE_TYPE(TextDifferenceDumper, Component);

public:
    /// Appends every new difference as one line to "Assets/Resources/" + `m_fileName` + ".txt" in the data folder. The
    /// lists are kept between calls.
    void DumpDifferences();

private:
    Ref<TextAsset> m_textToAnalyze;
    Ref<TextAsset> m_textToIgnore;
    std::string m_fileName = "NewDump";
    std::vector<char32_t> m_charsToIgnore;
    std::vector<char32_t> m_charDifferences;
};

}  // namespace orvex
