#pragma once

#include "core/prelude.h"
#include "engine/localisation/localisation.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
}

namespace orvex {

class Mission;

/// Small actions for the tutorial's event lists. It names the lesson that comes next, as `{NEXT_LESSON}` in texts.
class TutorialUtils : public Component, public IParameterSource {
    DECLARE_TYPE(TutorialUtils, Component, IParameterSource);

public:
    std::optional<std::string> GetParameterValue(std::string_view name) const override;

    void ChangeVideoMaterialIndex(int index);
    void DestroySceneObject(Object& other) { Destroy(other); }

    void ShowPlayerBraceletLeft(bool active);
    void ShowPlayerBraceletRight(bool active);
    void SpawnPlayerBraceletEffectLeft(Object& spawnEffect);
    void SpawnPlayerBraceletEffectRight(Object& spawnEffect);

    /// Gives the pad to the player, or withholds it.
    void PlayerPadActive(bool active);
    /// Turns what a hand holds into the pad, and shows the effect there. With empty hands it does nothing.
    void OpenPad(Object& spawnEffect);
    void ClosePad();
    /// The pad's next grab completes the mission.
    void CreatePadGrabbableCallback(Mission& mission);

    void CompleteCurrentStep();
    void ActivateMission(Mission& mission);
    /// Invites are refused until then.
    void HasEnteredOpenWorld(bool on);

private:
    void OnCreate() override { Localisation::AddParameterSource(*this); }

    Ref<Material> m_videoMaterial;  ///< Optional: a sheet of frames, of which it shows one.
};

}  // namespace orvex
