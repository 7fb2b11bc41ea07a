#pragma once

#include <map>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class Grabbable;
class Hand;
class ISound;

/// A place where hands put things away and take them back, the latest first. Its object is a trigger of the Stash
/// layer. The hand may be null throughout.
class ObjectStash : public Component {
    DECLARE_TYPE(ObjectStash, Component);

public:
    static inline PerRun<Event<Grabbable&>> OnObjectStashed;

    std::vector<Ref<Grabbable>>& GetList(const Hand* hand);
    bool IsFull(const Hand* hand) { return std::ssize(GetList(hand)) >= m_capacity; }
    bool HasItems(const Hand* hand) { return !GetList(hand).empty(); }

    /// False when it is full.
    virtual bool Stash(Grabbable& grabbable, Hand* hand);
    /// Takes out that object, or with null the latest. It stays frozen until it is grabbed. One that is ungrabbable is
    /// not handed out.
    virtual Ref<Grabbable> Unstash(bool triggeredByHand, Grabbable* grabbable, Hand* hand);
    /// Whether that hand may take something out now.
    virtual bool CanStash(const Hand* hand) const;

protected:
    virtual void ProcessNewStashItem(Grabbable& grabbable);

    bool m_hideOnStashed = true;
    bool m_parentOnStashed = true;
    bool m_handBasedStash = false;   ///< Each hand has a list of its own.
    bool m_prioritiseGrabs = false;  ///< A hand that is selecting or pulling something takes nothing out.
    int m_capacity = 1;              ///< Of each list.
    // For objects without sounds of their own. Optional.
    Ref<ISound> m_defaultStashSound;
    Ref<ISound> m_defaultUnstashSound;

private:
    std::map<EntityId, std::vector<Ref<Grabbable>>> m_stashedItems;  ///< By hand, or under the stash's own id.
};

}  // namespace orvex
