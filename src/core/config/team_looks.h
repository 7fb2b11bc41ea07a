#pragma once

#include "core/config/assets_holder.h"
#include "core/config/config_assets.h"
#include "engine/math/color.h"

namespace engine {
class Sprite;
}

namespace orvex {

/// How a team looks.
class Faction : public Asset {
    DECLARE_TYPE(Faction, Asset);

public:
    std::string m_name;
    Color m_mainColor = kWhite;
    Color m_secondaryColor = kWhite;
    Ref<Sprite> m_emblem;
    Vec2 m_emblemOffset{0};  ///< On the shields' sheet of emblems.
};

/// The teams of the scene's arena games. Peers name a team by its index here, -1 for none.
class FactionsHolder : public AssetsHolder<Faction> {
    DECLARE_TYPE(FactionsHolder, AssetsHolder);
};

/// How another player dissolves as they come too close. Both are metres.
class DitherValues : public SingletonConfigAsset<DitherValues> {
    DECLARE_TYPE(DitherValues, SingletonConfigAsset);

public:
    float InvaderDitherMinDistance() const { return m_invaderDitherMinDistance; }
    float InvaderDitherFallOff() const { return m_invaderDitherFallOff; }

private:
    float m_invaderDitherMinDistance = 0.4F;
    float m_invaderDitherFallOff = 0.3F;
};

}  // namespace orvex
