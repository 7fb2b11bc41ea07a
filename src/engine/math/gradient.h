#pragma once

#include <vector>

#include "engine/math/color.h"

namespace engine {

/// A colour that blends from key to key and holds beyond them. With no keys it is white.
class Gradient {
public:
    struct Key {
        float time = 0;
        Color color;

        bool operator==(const Key&) const = default;
    };

    Gradient() = default;

    /// The keys may come in any order.
    explicit Gradient(const std::vector<Key>& keys);

    [[nodiscard]] Color Evaluate(float time) const;

    /// In order of time.
    [[nodiscard]] const std::vector<Key>& Keys() const { return m_keys; }

    bool operator==(const Gradient&) const = default;

private:
    std::vector<Key> m_keys;
};

}  // namespace engine
