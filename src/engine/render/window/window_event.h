#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

/// Something that happened to the window, its keyboard or its mouse.
struct WindowEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        ButtonDown,
        ButtonUp,
        MouseMoved,
        Wheel,
        Resized,
        FocusGained,
        FocusLost,
        Close,
        PointerLeft,  // The pointer went out of the window, after a last move to the edge that it crossed.
    };

    Kind kind = Kind::Close;
    /// Keys: the USB usage code of the key's place, whatever the layout (A is 4, Escape 41, F1 58, left Ctrl 224).
    /// Auto-repeats are left out. Buttons: 0 left, 1 right, 2 middle.
    uint16_t code = 0;
    /// Mouse events: the cursor in pixels from the bottom left corner. `Resized`: the new size.
    glm::vec2 position{0};
    /// `MouseMoved`: pixels, up positive, also while the cursor is locked. `Wheel`: notches, away from the user in y.
    glm::vec2 delta{0};
};

}  // namespace engine
