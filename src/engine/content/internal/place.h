#pragma once

#include <string>
#include <string_view>

#include "engine/reflection/described.h"
#include "engine/reflection/value_type.h"

namespace engine {

/// Where in a file the reading is, and where its faults go.
class Place {
public:
    explicit Place(Faults& faults) : m_faults(faults) {}

    void Fault(std::string_view what) {
        m_faults.push_back(m_path.empty() ? std::string(what) : m_path + ": " + std::string(what));
    }

    /// Reads something one step further in. A `ContentFault` ends only that step. Endless nesting ends the outermost
    /// one, since every branch on the way might be endless too.
    template <class Read>
    void Within(std::string_view separator, std::string_view step, Read&& read) {
        if (m_depth == 0) m_isEndless = false;
        if (m_isEndless) return;
        const std::size_t length = m_path.size();
        if (length > 0) m_path += separator;
        m_path += step;
        try {
            m_isEndless = ++m_depth > kMaxDepth;
            if (m_isEndless) throw ContentFault("nested too deeply; does a \"from\" lead in a cycle?");
            read();
        } catch (const ContentFault& fault) {
            Fault(fault.what());
        }
        --m_depth;
        m_path.resize(length);
    }

private:
    static constexpr int kMaxDepth = 100;

    Faults& m_faults;
    std::string m_path;
    int m_depth = 0;
    bool m_isEndless = false;
};

}  // namespace engine
