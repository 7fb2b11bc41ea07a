/*
 * Shows an item's price on its object, follows that object's mirroring from frame to frame, and
 * removes itself some time after the sale.
 */
#include "progression/shop/shop_item_tag.h"

#include "engine/text/text_graphic.h"
#include "engine/ui/graphics/image.h"
#include "player/grabbing/grabbable.h"

namespace orvex {

DESCRIBE_TYPE(ShopItemTag) {
    FIELD(m_purchaseCostText).Required();
    FIELD(m_purchaseCostCurrencyIcon).Required();
    FIELD(m_canvas).Required();
    FIELD(m_tagTransform).Required();
    FIELD(m_toEnableWhenTagPops);
    FIELD(m_toDisableWhenTagPops);
    FIELD(m_selfDestructTimer);
}

void ShopItemTag::Init(int cost, const Ref<Sprite>& sprite) {
    m_purchaseCostText->SetText(std::to_string(cost));
    m_purchaseCostCurrencyIcon->SetSprite(sprite);
    // Kept as the base for ApplyCorrectScale, so that repeated flips do not build up: with (2, 2,
    // 2) and a sign of -1 the canvas gets (2, -2, 2).
    m_canvasScale = m_canvas->LocalScale();
    m_grabbable = GetComponentInParent<Grabbable>(Inactive::Include);
}

void ShopItemTag::OnFrame() {
    if (!m_grabbable) return;
    if (m_tagTransform->LocalPosition() != kZero) m_tagTransform->SetLocalPosition(kZero);
    const float sign = m_grabbable->Owner().WorldScale().x < 0 ? -1 : 1;
    // Stores the new sign and writes the scale only when it has changed.
    if (std::exchange(m_prevScale, sign) != sign) ApplyCorrectScale(sign);
}

void ShopItemTag::ApplyCorrectScale(float sign) { m_canvas->SetLocalScale(m_canvasScale * Vec3{1, sign, 1}); }

void ShopItemTag::PopTag() {
    if (m_toEnableWhenTagPops) m_toEnableWhenTagPops->SetActive(true);
    for (const Ref<Object>& part : m_toDisableWhenTagPops) part->SetActive(false);
    // The tag outlives the sale by this delay, with its parts already switched over.
    Destroy(Owner(), m_selfDestructTimer);
}

}  // namespace orvex
