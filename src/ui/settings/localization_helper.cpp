/*
 * Caches the objects that react to a change of language, tells them when it comes, and swaps fonts
 * below a chosen object. The cache is filled once scenes have loaded, and TriggerOnLocalize walks
 * it when OnLocalize is raised. ChangeLanguage sets the language and calls none of the cached
 * objects itself. FontReplacer stands apart from this and works from its own paired lists of
 * materials.
 */
#include "ui/settings/localization_helper.h"

#include "engine/localisation/localisation.h"
#include "engine/render/assets/material.h"
#include "engine/scene/scene.h"
#include "engine/text/font.h"
#include "engine/text/text_graphic.h"
#include "world/startup/scene_loader.h"

namespace orvex {

DESCRIBE_TYPE(LocalizationHelper) {
    type.SetOrder(2);  // After those that build their entries as they start.
    OPERATION(ChangeLanguage);
    OPERATION(TriggerOnLocalize);
    OPERATION(FindAllCallbacks);
}

void LocalizationHelper::OnStart() {
    Localisation::OnLocalize->Subscribe(this, &LocalizationHelper::TriggerOnLocalize);
    SceneLoader::OnSceneLoadComplete->Subscribe(this, &LocalizationHelper::FindAllCallbacks);
    Scene::OnLoaded->Subscribe(this, &LocalizationHelper::FindCallbacksOnceLoaded);
    FindCallbacksOnceLoaded();
}

// A scene that loads before the first load has finished is passed over here; OnSceneLoadComplete
// starts the search instead.
void LocalizationHelper::FindCallbacksOnceLoaded() {
    if (SceneLoader::Instance && SceneLoader::Instance->FinishedInitialLoad()) FindAllCallbacks();
}

// Replaces the whole list rather than adding to it, so repeated calls do not pile up duplicates.
void LocalizationHelper::FindAllCallbacks() {
    m_cachedCallbacks = FindComponents<ILocalizeCallback>(Inactive::Include);
}

void LocalizationHelper::TriggerOnLocalize() {
    for (const Ref<ILocalizeCallback>& callback : m_cachedCallbacks) {
        if (callback) callback->OnLocalize();
    }
}

void LocalizationHelper::ChangeLanguage(const std::string& /*keyPressed*/, const std::string& toLanguage) {
    Localisation::SetLanguage(toLanguage);
}

DESCRIBE_TYPE(FontReplacer) {
    FIELD(m_parentObjectToReplace);
    FIELD(m_fontToReplace);
    FIELD(m_newFont);
    FIELD(m_materialsToReplace);
    FIELD(m_newMaterials);
    OPERATION(ReplaceFonts);
}

// Replace pairs the lists by index, and at() throws when a match has no partner.
void FontReplacer::Check(Faults& faults) const {
    if (m_materialsToReplace.size() != m_newMaterials.size()) {
        faults.emplace_back("m_materialsToReplace and m_newMaterials differ in length");
    }
}

void FontReplacer::ReplaceFonts() {
    if (!m_parentObjectToReplace || !m_fontToReplace || !m_newFont) return;
    for (const auto& text : m_parentObjectToReplace->GetComponentsInChildren<TextGraphic>(Inactive::Include)) {
        if (m_fontToReplace == &text->GetFont()) Replace(*text);
    }
}

void FontReplacer::Replace(TextGraphic& text) const {
    // The first match wins: with "Bold" listed before "Bold Outline", a text using "Bold Outline"
    // gets the partner of "Bold".
    const auto old = std::ranges::find_if(m_materialsToReplace, [&](const Ref<Material>& material) {
        return material && text.FontMaterial().Name().find(material->Name()) != std::string::npos;
    });
    if (old == m_materialsToReplace.end()) return;
    if (const Ref<Material>& replacement = m_newMaterials.at(old - m_materialsToReplace.begin())) {
        text.SetFont(m_newFont);
        text.SetFontMaterial(replacement);
    }
}

}  // namespace orvex
