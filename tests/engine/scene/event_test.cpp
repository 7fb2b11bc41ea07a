/*
 * Pins down which handlers an event calls when handlers subscribe, unsubscribe, raise again, throw
 * or destroy things while it is being raised. Listeners record the numbers they hear, and the
 * one-time action of a listener makes the disturbance in the middle of a raise.
 */
#include "probe.h"
#include "support/allocation_counter.h"

namespace engine {
namespace {

struct Listener : Entity {
    void Hear(int number) {
        heard.push_back(number);
        // The action is moved into a local before it runs. That keeps a nested raise from starting
        // it again, and keeps it alive if it destroys this listener, so nothing of the listener
        // may be touched after the call.
        if (const auto action = std::exchange(next, nullptr)) action();
    }

    std::vector<int> heard;
    std::function<void()> next;
};

using testing::ElementsAre;

TEST(Event, CallsTheHandlersThatWereThereWhenItWasRaised) {
    Event<int> event;
    Listener first, removed, added;
    event.Subscribe(&first, &Listener::Hear);
    event.Subscribe(&removed, &Listener::Hear);
    first.next = [&] {
        event.Unsubscribe(&removed, &Listener::Hear);
        event.Subscribe(&added, &Listener::Hear);
        // The nested raise reaches first and added. Then the outer one goes on with the handlers
        // it began with, so removed still hears 1 and added does not.
        event.Raise(2);
    };
    event.Raise(1);
    event.Raise(3);
    EXPECT_THAT(first.heard, ElementsAre(1, 2, 3));
    EXPECT_THAT(removed.heard, ElementsAre(1));
    EXPECT_THAT(added.heard, ElementsAre(2, 3));
}

TEST(Event, DuplicatesAreRemovedOneAtATime) {
    Event<int> event;
    Listener listener;
    event.Subscribe(&listener, &Listener::Hear);
    event.Subscribe(&listener, &Listener::Hear);
    for (int number = 1; number <= 4; ++number) {
        event.Raise(number);
        // Each call takes away one of the two subscriptions: 1 is heard twice, 2 once, 3 and 4 not
        // at all. The last two calls find nothing to remove and do no harm.
        event.Unsubscribe(&listener, &Listener::Hear);
    }
    EXPECT_THAT(listener.heard, ElementsAre(1, 1, 2));
    EXPECT_FALSE(event.HasHandlers());
}

TEST(Event, HandlerMayDestroyItsOwnerOthersAndTheEventItself) {
    auto event = std::make_unique<Event<int>>();
    auto killer = std::make_unique<Listener>();
    auto doomed = std::make_unique<Listener>();
    Listener survivor, tooLate;
    for (Listener* listener : {killer.get(), doomed.get(), &survivor, &tooLate}) {
        event->Subscribe(listener, &Listener::Hear);
    }
    const Callback<int> callback(doomed.get(), &Listener::Hear);
    killer->next = [&] {
        // Unlike a handler that unsubscribes, one whose owner is gone must be skipped even in the
        // raise under way.
        doomed.reset();
        killer.reset();
    };
    survivor.next = [&] { event.reset(); };
    event->Raise(1);
    // Its owner has been destroyed, so the call does nothing.
    callback(2);
    EXPECT_EQ(killer, nullptr);
    EXPECT_THAT(survivor.heard, ElementsAre(1));
    // The event went before this listener's turn, which ends the raise although the listener is
    // alive.
    EXPECT_THAT(tooLate.heard, ElementsAre());
}

TEST(Event, RaisingAllocatesNothingEvenWhenAHandlerRaisesAgain) {
    Event<int> event;
    std::array<Listener, 3> listeners;
    for (Listener& listener : listeners) {
        // Four numbers arrive, 3 down to 0, so the recording itself needs no memory while
        // allocations are counted.
        listener.heard.reserve(4);
        event.Subscribe(&listener, &Listener::Hear);
    }
    event.Subscribe(&listeners[0], [&event](int number) {
        if (number > 0) event.Raise(number - 1);
    });
    const AllocationCounter allocations;
    event.Raise(3);
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(listeners[2].heard.size(), 4);
}

TEST(Event, ThrowingHandlerDoesNotSilenceTheRest) {
    const ExpectedErrors errors{"in an event handler: boom"};
    Event<int> event;
    Listener listener;
    // Subscribed first, so that the listener's turn comes after the exception. The handler may
    // also leave out the event's argument.
    event.Subscribe(&listener, [] { throw std::runtime_error("boom"); });
    event.Subscribe(&listener, &Listener::Hear);
    event.Raise(1);
    EXPECT_THAT(listener.heard, ElementsAre(1));
}

}  // namespace
}  // namespace engine
