#pragma once

#include "engine/reflection/flags.h"
#include "ui/touch/pad_ui_element.h"

namespace engine {
class Image;
}

namespace orvex {

class PadUIScrollRect;

/// A control on the pad that acts as the finger comes out again, the way it went in. It suits lists that are dragged.
class PadUIElementClick : public PadUIElement {
    DECLARE_TYPE(PadUIElementClick, PadUIElement);

public:
    /// Its own axes. A straight press needs both the way in and the way out.
    enum class ClickDirectionAllowed { Forward = 1, Backward = 2, Right = 4, Left = 8, Up = 16, Down = 32 };

    struct ClickEffect {
        DECLARE_RECORD(ClickEffect);

        Ref<Image> m_image;
        Color m_pressedColor;
        bool m_setResetColorOnFirstTouch = true;
        Color OriginalColor;
        Color ResetColor;  ///< What it returns to after a press.
    };

    void TouchUI(IHand& handTouched, bool forceInteracted) override;
    void StayInUI(IHand& handIn) override;
    void ReleaseUI(IHand& handReleased) override;

    void SetResetColor(Color color);
    void SetResetColorToOriginalColor();

    Ref<PadUIScrollRect> m_padUIScrollRect;  ///< Optional: the list that it sits in.

private:
    static inline PerRun<Ref<PadUIElementClick>> s_firstTouchedClickElement;

    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;

    bool IsDirectionValid(Vec3 direction) const;
    bool IsPressOverdue() const { return Time::PreciseNow() - m_touchTime > m_clickMaxTime; }
    void OnScrollMoved(Vec2 movement);
    void Cancel();
    void EndPressedLook();
    bool HoldsFirstTouchedSlot() const { return s_firstTouchedClickElement == this; }
    void FreeFirstTouchedSlot();

    ClickDirectionAllowed m_clickDirectionAllowed{};
    bool m_oneClickPerTouch = false;  ///< Of the controls that one finger sweeps over, only the first clicks.
    float m_clickMaxTime = 1;         ///< Seconds.
    // Cosines.
    float m_directionSensitivity = 0.55F;
    float m_exitDirectionSensitivity = 0.55F;
    float m_parentAllowedMovement = 0;  ///< How far its list may be dragged, in that list's units.
    std::vector<ClickEffect> m_clickEffects;

    double m_touchTime = 0;
    Vec3 m_enterDirection;
    bool m_validEnterDirection = false;
    bool m_doneFirstTouch = false;
    bool m_clickCanceled = false;
    bool m_isThisFirstTouchedElement = false;
    float m_firstTouchElementReleaseTimer = 0;
};
FLAG_OPERATORS(PadUIElementClick::ClickDirectionAllowed);

}  // namespace orvex
