#pragma once

// The player's choices. Saves hold these numbers.

namespace orvex {

enum class LocomotionMode { Blink, Dash, Continuous };
enum class RotationMode { Snap, Smooth };
enum class PullingRange { Short, Medium, Long, NotSet };
enum class PlayerIndicatorPreference { Default, ShowAll, Off };

enum class CustomizationArea { Outfit, Eye, Hair, Skin, Eyebrow };
enum class CustomizationType { Colour, Alteration };

}  // namespace orvex
