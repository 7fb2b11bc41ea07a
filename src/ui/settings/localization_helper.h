#pragma once

#include "core/types/localize_callback.h"
#include "engine/scene/component.h"

namespace engine {
class Font;
class Material;
class TextGraphic;
}  // namespace engine

namespace orvex {

/// Tells every `ILocalizeCallback` of the loaded scenes when the language has changed.
class LocalizationHelper : public Component {
    DECLARE_TYPE(LocalizationHelper, Component);

public:
    void ChangeLanguage(const std::string& keyPressed, const std::string& toLanguage);
    void TriggerOnLocalize();
    void FindAllCallbacks();

private:
    void OnStart() override;
    void FindCallbacksOnceLoaded();

    std::vector<Ref<ILocalizeCallback>> m_cachedCallbacks;
};

/// Swaps one font for another in all texts below an object, with the materials that go with it.
class FontReplacer : public Component {
    DECLARE_TYPE(FontReplacer, Component);

public:
    void ReplaceFonts();

private:
    void Replace(TextGraphic& text) const;
    void Check(Faults& faults) const override;

    Ref<Object> m_parentObjectToReplace;
    Ref<Font> m_fontToReplace;
    Ref<Font> m_newFont;
    // In pairs. A text whose material's name contains none of the first names keeps its font.
    std::vector<Ref<Material>> m_materialsToReplace;
    std::vector<Ref<Material>> m_newMaterials;
};

}  // namespace orvex
