/*
 * Keeps a pool of indexes into the default palette list: OnStart puts each index in once, taking
 * one removes it, and returning it puts it back. Callers hold the index and look the palette up
 * with it.
 */
#include "multiplayer/session/multiplayer_customization_manager.h"

#include <numeric>

#include "engine/math/random.h"
#include "progression/avatar/customization_config.h"

namespace orvex {

DESCRIBE_TYPE(MultiplayerCustomizationManager) { FIELD(m_defaultColourList); }

void MultiplayerCustomizationManager::OnStart() {
    Instance = this;
    m_availableColourIndexes.resize(m_defaultColourList.size());
    std::iota(m_availableColourIndexes.begin(), m_availableColourIndexes.end(), 0);
}

void MultiplayerCustomizationManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

int MultiplayerCustomizationManager::GetRandomColourPaletteIndex() {
    if (m_availableColourIndexes.empty()) return 0;
    const auto taken = m_availableColourIndexes.begin() + RandomIndex(m_availableColourIndexes.size());
    // Copied before the erase, which invalidates the iterator.
    const int index = *taken;
    m_availableColourIndexes.erase(taken);
    return index;
}

void MultiplayerCustomizationManager::ReturnColourPaletteToPool(int index) {
    m_availableColourIndexes.push_back(index);
}

Ref<CustomizationConfigColourPalette> MultiplayerCustomizationManager::GetColourPaletteConfig(int index) const {
    // With an empty list even the fallback index 0 is outside, and the caller gets none.
    if (index < 0 || index >= static_cast<int>(m_defaultColourList.size())) return nullptr;
    return m_defaultColourList[index];
}

}  // namespace orvex
