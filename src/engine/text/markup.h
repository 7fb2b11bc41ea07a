#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

/// One character or inline picture, with the style that the tags around it give it.
struct StyledCharacter {
    char32_t character = 0;
    std::string_view sprite;     ///< Not empty for an inline picture. Points into the parsed text.
    std::optional<Color> color;  ///< Replaces the label's colour.
    float scale = 1;
    bool bold = false;
};

/// Decodes UTF-8 into `characters`. With `withTags` it applies `<color=#RRGGBB[AA]>` (or a plain name such as `red`),
/// `<size=N%>` and `<b>`, their closing forms, and `<sprite name=N>`. Anything else in angle brackets is text.
void ParseMarkup(std::string_view text, bool withTags, std::vector<StyledCharacter>& characters);

}  // namespace engine
