#pragma once

#include <map>
#include <string_view>

#include "core/prelude.h"
#include "engine/scene/ref.h"

namespace orvex {
class FruitConfig;
class GameEventCombo;
}  // namespace orvex

namespace orvex::autoplay {

/// Counts what happens to fruit in games, for as long as it lives.
class Tally : public Entity {
public:
    Tally();

    /// By its name under "@fruit/".
    int CutsOf(std::string_view kind) const;

    int bombsLaunched = 0;
    int lastBombPoints = 0;
    int largestCombo = 0;

private:
    void OnCombo(const GameEventCombo& combo);

    std::map<Ref<FruitConfig>, int> m_cuts;
};

}  // namespace orvex::autoplay
