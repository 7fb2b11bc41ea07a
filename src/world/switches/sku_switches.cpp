/*
 * Fits a scene to the build's SKU, which both components compare for equality with their rows. A
 * SKU without a row leaves objects and sprite as they were.
 */
#include "world/switches/sku_switches.h"

#include "core/config/game_config.h"
#include "engine/render/assets/sprite.h"
#include "engine/render/components/sprite_renderer.h"

namespace orvex {

DESCRIBE_TYPE(DisableBasedOnSKU::DisableBasedOnSkuStruct) {
    FIELD(m_sku);
    FIELD(m_toDisable);
}

DESCRIBE_TYPE(DisableBasedOnSKU) { FIELD(m_whatToDisable); }

void DisableBasedOnSKU::OnStart() {
    const auto row = std::ranges::find(m_whatToDisable, GameConfig::Instance()->SKU(), &DisableBasedOnSkuStruct::m_sku);
    if (row == m_whatToDisable.end()) return;
    for (const Ref<Object>& object : row->m_toDisable) object->SetActive(false);
}

DESCRIBE_TYPE(LogoSwapper::OverrideSprite) {
    FIELD(m_sprite);
    FIELD(m_sku);
}

DESCRIBE_TYPE(LogoSwapper) { FIELD(m_overrides); }

void LogoSwapper::OnCreate() {
    const Ref<SpriteRenderer> renderer = GetComponent<SpriteRenderer>();
    if (!renderer) return;
    // The loop runs on after a match, so of two rows for one SKU the second's sprite stays,
    // whereas DisableBasedOnSKU stops at the first.
    for (const OverrideSprite& row : m_overrides) {
        if (row.m_sku == GameConfig::Instance()->SKU()) renderer->SetSprite(row.m_sprite);
    }
}

}  // namespace orvex
