/*
 * Flattens a shader file and its includes into one text, reading line by line and recursing where
 * an include stands. The keyword and default directives go into lists instead of the text. The
 * same `ShaderSource` is passed down through every level, so what included files declare is
 * gathered with the rest.
 */
#include "engine/render/assets/shader_source.h"

#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace {

// Depth stands in for detecting cycles: the first file is at 0, and a file at 9 is refused.
constexpr int kDeepestInclude = 8;
constexpr size_t kMostKeywords = 32;

void ReadKeywords(std::istream& words, ShaderSource& source) {
    for (std::string keyword; words >> keyword;) source.keywords.emplace_back(keyword);
    // The list spans all directives and files read so far, so the limit is on their total, with
    // repeats counted.
    if (source.keywords.size() > kMostKeywords) throw std::runtime_error("the shader has too many keywords");
}

void ReadDefault(std::istream& words, ShaderSource& source) {
    std::string name;
    Vec4 value(0);
    if (!(words >> name >> value.x)) throw std::runtime_error(fmt::format("the default of \"{}\" has no value", name));
    // Only x is required. Parts that are missing stay 0, so `_Gloss 0.5` gives (0.5, 0, 0, 0).
    words >> value.y >> value.z >> value.w;
    source.defaults.emplace_back(name, value);
}

void Expand(const std::filesystem::path& file, int depth, ShaderSource& source) {
    if (depth > kDeepestInclude) throw std::runtime_error(fmt::format("{} includes itself", file.filename().string()));
    std::ifstream stream(file);
    if (!stream) throw std::runtime_error(fmt::format("cannot read {}", file.string()));
    for (std::string line; std::getline(stream, line);) {
        std::istringstream words(line);
        std::string directive, argument;
        words >> directive >> std::quoted(argument);
        if (directive == "#include") {
            Expand(file.parent_path() / argument, depth + 1, source);
        } else if (directive == "#pragma" && argument == "keywords") {
            ReadKeywords(words, source);
        } else if (directive == "#pragma" && argument == "default") {
            ReadDefault(words, source);
        } else {
            source.text.append(line).push_back('\n');
        }
    }
}

}  // namespace

Vec4 ShaderSource::DefaultOf(ShaderName property) const {
    // The first match wins, so of several defaults for a property the earliest read counts.
    for (const auto& [name, value] : defaults) {
        if (name == property) return value;
    }
    return {};
}

ShaderSource ShaderSource::Read(const std::filesystem::path& file) {
    ShaderSource source;
    Expand(file, 0, source);
    return source;
}

}  // namespace engine
