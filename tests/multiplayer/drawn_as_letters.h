#pragma once

#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "engine/text/text_graphic.h"

namespace orvex {

/// Whether a label draws its text as the letters it has, tags and all, each at the label's own size: as a label draws
/// what a player has written, such as a name.
inline ::testing::AssertionResult DrawnAsLetters(engine::TextGraphic& label) {
    const std::string& text = label.Text();
    std::size_t letters = 0;
    for (const char byte : text) letters += byte != ' ' && (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    const engine::TextLayout& drawn = label.Arranged();
    if (drawn.Placed().size() != letters)
        return ::testing::AssertionFailure()
               << "\"" << text << "\" draws " << drawn.Placed().size() << " of its " << letters << " letters";
    for (const engine::PlacedCharacter& placed : drawn.Placed()) {
        if (placed.size != drawn.FittedSize())
            return ::testing::AssertionFailure()
                   << "\"" << text << "\" draws a letter at " << placed.size << ", not " << drawn.FittedSize();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace orvex
