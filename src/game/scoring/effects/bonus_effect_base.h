#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/localisation/localised_string.h"
#include "engine/scene/component.h"

namespace engine {
class ClipPlayer;
class TextGraphic;
}  // namespace engine

namespace orvex {

class ISound;

/// A pooled floating text that names a bonus and its points. Take one from its pool, then call `Init`.
class BonusEffectBase : public Component {
    DECLARE_TYPE(BonusEffectBase, Component);

public:
    struct EffectInformation {
        int m_tier = 0;
        int m_fruitInCombo = 0;
        int m_score = 0;
    };

    virtual void OnLocalize() { UpdateBonusName(); }
    virtual void Init(const EffectInformation& information);

    LocalisedString m_bonusTextString;

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual Routine EffectRoutine();
    virtual void SetSceneObjectsActive(bool active);
    virtual void UpdateBonusName();
    /// Here, through the shared sources. An empty sound plays nothing.
    void Play(const Ref<ISound>& sound) const;

    Ref<TextGraphic> m_bonusText;  ///< Optional, as is all that it shows and plays.
    std::string m_scoreTextFormat;

private:
    float m_delay = 0;  ///< Seconds until it shows.
    Ref<TextGraphic> m_scoreText;
    Ref<Object> m_particleEffect;
    Ref<ClipPlayer> m_animation;
    Ref<ISound> m_soundEffect;
};

}  // namespace orvex
