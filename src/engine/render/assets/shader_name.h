#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The name of a shader property or keyword, as a number that is quick to compare. Making one from text costs a
/// look-up, so code that runs every frame keeps it: `static const ShaderName kGlow = "_Glow";`.
class ShaderName {
public:
    ShaderName() = default;
    ShaderName(std::string_view text);
    ShaderName(const char* text) : ShaderName(std::string_view(text)) {}
    ShaderName(const std::string& text) : ShaderName(std::string_view(text)) {}

    const std::string& Text() const;
    bool operator==(const ShaderName&) const = default;

private:
    uint32_t m_index = 0;
};

}  // namespace engine
