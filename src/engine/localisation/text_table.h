#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/described.h"

namespace engine {

/// One language's texts, gathered from all the files of its folder.
class TextTable {
public:
    /// The languages that have a folder, sorted.
    static std::vector<std::string> ListLanguages();

    TextTable() = default;
    /// What is faulty is left out and added to `faults`.
    TextTable(std::string_view language, Faults& faults);

    const std::string* Find(std::string_view term) const;
    std::vector<std::string_view> Terms() const;

private:
    void AddFile(const std::string& path, Faults& faults);

    std::map<std::string, std::string, std::less<>> m_texts;
};

}  // namespace engine
