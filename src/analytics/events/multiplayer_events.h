/*
 * Holds the data of session, object and networked-game events as a class family under one base.
 * They derive from Described, so ReflectedEvent::Of asks the event itself for its type and address
 * instead of using TypeOf<T>().
 */
#pragma once

#include "analytics/events/event_text.h"

// Sessions and networked games. Players are named by their analytics ids, and times are in seconds.

namespace orvex::Analytics::Events {

class MultiplayerEvent : public Described {
    DECLARE_TYPE(MultiplayerEvent, Described);
};

class MultiplayerSessionConnected : public MultiplayerEvent {
    DECLARE_TYPE(MultiplayerSessionConnected, MultiplayerEvent);

public:
    // A failed attempt uses this same event with the flag left false, so the event's name alone
    // does not prove a connection.
    bool connectionSuccess = false;
    float connectionTime = 0;
    bool newSession = false;  ///< This device hosts.
};

class MultiplayerSessionDisconnected : public MultiplayerEvent {
    DECLARE_TYPE(MultiplayerSessionDisconnected, MultiplayerEvent);

public:
    int maxPlayerCount = 0;
    float sessionPlayTime = 0;
    EventText reason;
};

class MultiplayerObjectGrabbed : public MultiplayerEvent {
    DECLARE_TYPE(MultiplayerObjectGrabbed, MultiplayerEvent);

public:
    EventText objectName;
    EventText hand;
};

// Has the same fields as MultiplayerObjectGrabbed; only the event's name tells the two apart.
class MultiplayerObjectReleased : public MultiplayerEvent {
    DECLARE_TYPE(MultiplayerObjectReleased, MultiplayerEvent);

public:
    EventText objectName;
    EventText hand;
};

class MultiplayerGameStart : public MultiplayerEvent {
    DECLARE_TYPE(MultiplayerGameStart, MultiplayerEvent);

public:
    EventText name;
};

class MultiplayerGamePlayerDisconnected : public MultiplayerEvent {
    DECLARE_TYPE(MultiplayerGamePlayerDisconnected, MultiplayerEvent);

public:
    EventText name;
    EventText player;
};

class MultiplayerGameEnd : public MultiplayerEvent {
    DECLARE_TYPE(MultiplayerGameEnd, MultiplayerEvent);

public:
    EventText name;
    float duration = 0;
};

// The players are spread over three numbered slots because ReadParameter handles single values,
// and a list would be counted as skipped. A slot that is not filled is still sent with score 0 and
// 0 apples, so those zeros need not mean that somebody played.
class MultiplayerGameEndAppleHead : public MultiplayerGameEnd {
    DECLARE_TYPE(MultiplayerGameEndAppleHead, MultiplayerGameEnd);

public:
    EventText player01;
    float score01 = 0;
    int applesShot01 = 0;
    EventText player02;
    float score02 = 0;
    int applesShot02 = 0;
    EventText player03;
    float score03 = 0;
    int applesShot03 = 0;
};

}  // namespace orvex::Analytics::Events
