/*
 * Gives each distinct text a number in one table shared by the whole process, so that equal texts
 * compare equal as numbers. A mutex guards both directions of the look-up.
 */
#include "engine/render/assets/shader_name.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

/// Outlives every run, since names are kept in constants. It only grows.
struct NameTable {
    std::mutex mutex;
    // A deque leaves its strings in place as it grows at the end. The map's keys and the
    // references from `Text` depend on that.
    std::deque<std::string> texts{""};
    std::unordered_map<std::string_view, uint32_t> indices{{"", 0}};
};

NameTable& Names() {
    static NameTable table;
    return table;
}

}  // namespace

ShaderName::ShaderName(std::string_view text) {
    NameTable& names = Names();
    const std::scoped_lock lock(names.mutex);
    if (const auto known = names.indices.find(text); known != names.indices.end()) {
        m_index = known->second;
        return;
    }
    m_index = static_cast<uint32_t>(names.texts.size());
    // The key must view the stored copy, since the caller's text may be gone later.
    names.indices.emplace(names.texts.emplace_back(text), m_index);
}

const std::string& ShaderName::Text() const {
    NameTable& names = Names();
    const std::scoped_lock lock(names.mutex);
    return names.texts[m_index];
}

}  // namespace engine
