#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"
#include "engine/scene/per_run.h"

namespace orvex {

class CustomizationConfigColourPalette;

/// Hands out the colour palettes of a session's players, each to one player at a time while there are enough.
class MultiplayerCustomizationManager : public Component {
    DECLARE_TYPE(MultiplayerCustomizationManager, Component);

public:
    static inline PerRun<Ref<MultiplayerCustomizationManager>> Instance;

    /// Takes a palette that nobody holds, at random. With none left it gives 0 and takes nothing.
    int GetRandomColourPaletteIndex();
    void ReturnColourPaletteToPool(int index);
    /// None for an index outside the list.
    Ref<CustomizationConfigColourPalette> GetColourPaletteConfig(int index) const;
    int AvailableCount() const { return static_cast<int>(m_availableColourIndexes.size()); }

private:
    void OnStart() override;
    void OnDestroy() override;

    std::vector<Ref<CustomizationConfigColourPalette>> m_defaultColourList;

    std::vector<int> m_availableColourIndexes;
};

}  // namespace orvex
