#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace orvex {

/// Shows a round of sprites on the sprite renderer of its object, in real time.
class SpriteSwapper : public Component {
    DECLARE_TYPE(SpriteSwapper, Component);

public:
    struct SpriteSettings {
        DECLARE_RECORD(SpriteSettings);

        Ref<Sprite> m_sprite;
        float m_showDuration = 0;  ///< Seconds.
    };

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void Show(size_t index);

    float m_initialDelay = 1;  ///< Seconds added to the first showing.
    std::vector<SpriteSettings> m_spriteSettings;

    Ref<SpriteRenderer> m_spriteRenderer;
    size_t m_currentIndex = 0;
    float m_currentDelay = 0;
    float m_currentTime = 0;
};

}  // namespace orvex
