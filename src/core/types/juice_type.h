#pragma once

namespace orvex {

/// Which juice a fruit spills.
enum class JuiceType {
    Apple,
    Coconut,
    Kiwi,
    Lemon,
    Lime,
    Mango,
    Orange,
    PassionFruit,
    Peach,
    Pineapple,
    Plum,
    Pomegranate,
    Strawberry,
    Watermelon,
};

}  // namespace orvex
