/*
 * Keeps the enabled keywords in an unsorted list without duplicates, searched from the front.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "engine/render/assets/shader_name.h"

namespace engine {

/// The shader keywords that are switched on.
class KeywordSet {
public:
    bool Contains(ShaderName keyword) const { return std::ranges::find(m_keywords, keyword) != m_keywords.end(); }

    void Set(ShaderName keyword, bool on) {
        // Erasing first keeps a keyword that is switched on twice from being listed twice.
        std::erase(m_keywords, keyword);
        if (on) m_keywords.push_back(keyword);
    }

private:
    std::vector<ShaderName> m_keywords;
};

}  // namespace engine
