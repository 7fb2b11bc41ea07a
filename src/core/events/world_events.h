#pragma once

#include <string>

#include "core/events/game_event.h"
#include "core/types/area_type.h"
#include "core/types/hand_side.h"
#include "core/types/item_types.h"

namespace orvex {

class CurrencyConfig;
class Purchasable;
class Unlockable;

/// The player has moved from one area of the hub to another.
class GameEventOnAreaEntered : public GameEvent {
    DECLARE_TYPE(GameEventOnAreaEntered, GameEvent);

public:
    AreaType m_areaEntered{};
    AreaType m_areaLeft{};
};

/// The settings menu has opened or closed.
class GameEventPlayerInSettings : public GameEvent {
    DECLARE_TYPE(GameEventPlayerInSettings, GameEvent);

public:
    bool m_inSettings = false;
};

/// Something has been put into a stash.
class GameEventGrabbableStashed : public GameEvent {
    DECLARE_TYPE(GameEventGrabbableStashed, GameEvent);

public:
    HandSide m_handSide{};  ///< `Unassigned` when no hand did it.
};

/// An item has been chosen for a slot.
class GameEventItemEquipped : public GameEvent {
    DECLARE_TYPE(GameEventItemEquipped, GameEvent);

public:
    Ref<orvex::Unlockable> Unlockable;
    ItemType Type{};
    InventorySlot Slot{};
};

/// Something has been bought in the shop.
class GameEventItemPurchased : public GameEvent {
    DECLARE_TYPE(GameEventItemPurchased, GameEvent);

public:
    Ref<CurrencyConfig> m_currency;
    int m_cost = 0;
    ItemType m_itemType{};
    Ref<Purchasable> PurchasedItem;
};

/// A character's speech bubble has appeared.
class GameEventSpeechBubbleActivated : public GameEvent {
    DECLARE_TYPE(GameEventSpeechBubbleActivated, GameEvent);
};

/// The player has asked for another tip.
class GameEventNextTipRequested : public GameEvent {
    DECLARE_TYPE(GameEventNextTipRequested, GameEvent);
};

/// Raised only by a `GameEventTrigger` in a scene.
class GameEventStepOnLilyPad : public GameEvent {
    DECLARE_TYPE(GameEventStepOnLilyPad, GameEvent);
};

/// One target of a challenge in the hub has been reached.
class GameEventWorldInteractionProgressed : public GameEvent {
    DECLARE_TYPE(GameEventWorldInteractionProgressed, GameEvent);

public:
    std::string m_interactionID;
    int m_interactionElement = 0;
};

/// A challenge or mini-game in the hub has ended.
class GameEventWorldInteractionComplete : public GameEvent {
    DECLARE_TYPE(GameEventWorldInteractionComplete, GameEvent);

public:
    enum class InteractionState { Completed, Failed, Aborted };

    std::string m_interactionID;
    int m_score = 0;
    float m_time = 0;  ///< Unscaled seconds.
    InteractionState m_completionState{};
};

}  // namespace orvex
