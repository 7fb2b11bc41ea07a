#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/saves/player_data_object.h"

namespace orvex {

class GameEventWorldInteractionComplete;
class GameEventWorldInteractionProgressed;

/// The player's results in the hub's challenges and mini-games, by id. It updates itself from game events, but only
/// once someone has asked for it.
class WorldInteractionPlayerDataObject : public PlayerDataObject {
public:
    struct InteractionData {
        int m_attempts = 0;
        int m_highScore = 0;
        float m_bestTime = 0;                   ///< Seconds; 0 for none.
        std::vector<int> m_interactedElements;  ///< Each once.

        SaveFields Fields();
    };

    WorldInteractionPlayerDataObject();
    ~WorldInteractionPlayerDataObject() override;

    const InteractionData* GetInteractionData(const std::string& id) const;

private:
    SaveFields Fields() override;
    void OnInteractionComplete(const GameEventWorldInteractionComplete& event);
    void OnInteractionProgressed(const GameEventWorldInteractionProgressed& event);

    std::map<std::string, InteractionData> m_interactionData;
};

}  // namespace orvex
