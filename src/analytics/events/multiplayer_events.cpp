/*
 * Describes the multiplayer events to reflection, each class listing only what it adds to its
 * base.
 */
#include "analytics/events/multiplayer_events.h"

namespace orvex::Analytics::Events {

// The shared base carries no data, so it adds no parameters to the events below it.
DESCRIBE_TYPE(MultiplayerEvent) {}

DESCRIBE_TYPE(MultiplayerSessionConnected) {
    FIELD(connectionSuccess);
    FIELD(connectionTime);
    FIELD(newSession);
}

DESCRIBE_TYPE(MultiplayerSessionDisconnected) {
    FIELD(maxPlayerCount);
    FIELD(sessionPlayTime);
    FIELD(reason);
}

DESCRIBE_TYPE(MultiplayerObjectGrabbed) {
    FIELD(objectName);
    FIELD(hand);
}

DESCRIBE_TYPE(MultiplayerObjectReleased) {
    FIELD(objectName);
    FIELD(hand);
}

DESCRIBE_TYPE(MultiplayerGameStart) { FIELD(name); }

DESCRIBE_TYPE(MultiplayerGamePlayerDisconnected) {
    FIELD(name);
    FIELD(player);
}

DESCRIBE_TYPE(MultiplayerGameEnd) {
    FIELD(name);
    FIELD(duration);
}

// The name and the duration come from MultiplayerGameEnd, so 9 fields here make an event of 11
// parameters.
DESCRIBE_TYPE(MultiplayerGameEndAppleHead) {
    FIELD(player01);
    FIELD(score01);
    FIELD(applesShot01);
    FIELD(player02);
    FIELD(score02);
    FIELD(applesShot02);
    FIELD(player03);
    FIELD(score03);
    FIELD(applesShot03);
}

}  // namespace orvex::Analytics::Events
