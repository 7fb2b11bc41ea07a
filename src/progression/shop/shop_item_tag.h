#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Sprite;
class TextGraphic;
}  // namespace engine

namespace orvex {

class Grabbable;

/// The price on an item for sale. It stays readable when a hand mirrors the item, and pops when that is bought.
class ShopItemTag : public Component {
    DECLARE_TYPE(ShopItemTag, Component);

public:
    void Init(int cost, const Ref<Sprite>& sprite);
    void PopTag();
    void ApplyCorrectScale(float sign);

private:
    void OnFrame() override;

    Ref<TextGraphic> m_purchaseCostText;
    Ref<Image> m_purchaseCostCurrencyIcon;
    Ref<Object> m_canvas;               ///< Mirrored along its own y.
    Ref<Object> m_tagTransform;         ///< Kept at its parent's origin.
    Ref<Object> m_toEnableWhenTagPops;  ///< Optional.
    std::vector<Ref<Object>> m_toDisableWhenTagPops;
    float m_selfDestructTimer = 1;  ///< Seconds after popping.

    Vec3 m_canvasScale = kOne;
    Ref<Grabbable> m_grabbable;
    float m_prevScale = 0;
};

}  // namespace orvex
