#include "core/utility/ranged_values.h"
#include "gameplay/fruit/fruit_manager.h"

namespace orvex {

/// Marks the middle of a wall on the fruit manager's splat plane. While it is enabled, every cut stains it.
class SplatWall : public Component {
    DECLARE_TYPE(SplatWall, Component);

private:
    void OnEnable() override { Fruit::OnFruitSliced->Subscribe(this, &SplatWall::Stain); }
    void OnDisable() override { Fruit::OnFruitSliced->Unsubscribe(this, &SplatWall::Stain); }
    void Stain(Fruit& fruit, FruitHalf* left, FruitHalf* right, const FruitSlicedEvent& cut);

    Vec2 m_size{1, 1};    ///< Metres within which the middles of splats lie, so less than the wall itself.
    Vec2 m_spread{3, 1};  ///< Juice fans out on its way: this multiplies a cut's distance from the middle.
    float m_splatRadius = 0.25F;
    RangedFloat m_splatScale{1.5F, 2.2F};
};

DESCRIBE_TYPE(SplatWall) {
    FIELD(m_size);
    FIELD(m_spread);
    FIELD(m_splatRadius);
    FIELD(m_splatScale);
}

void SplatWall::Stain(Fruit& /*fruit*/, FruitHalf* /*left*/, FruitHalf* /*right*/, const FruitSlicedEvent& cut) {
    const FruitConfig& config = *cut.m_fruitConfig;
    if (!config.m_showSplash || !FruitManager::Instance) return;

    const Vec3 middle = Owner().Position();
    const Vec2 reach = glm::max(m_size / 2.0F - m_splatRadius, 0.0F);
    const Vec2 offset = glm::clamp(Vec2(cut.m_slicedPosition - middle) * m_spread, -reach, reach);
    FruitManager::Instance->MakeSplat(FruitSplat::FruitSplatType::RandomNotLong, false, middle + Vec3(offset, 0),
                                      m_splatRadius, config.m_splashColour, m_splatScale.GetRandomValue());
}

}  // namespace orvex
