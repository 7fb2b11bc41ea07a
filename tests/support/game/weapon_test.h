#pragma once

#include <memory>
#include <optional>

#include "core/events/game_event.h"
#include "support/game/analytics_recorder.h"
#include "support/game/fruit_test.h"

namespace orvex {

/// A test with the rig, the fruit, the item manager and the weapons' pools.
class WeaponTest : public FruitTest {
public:
    WeaponTest() { Spawn(R"({ "from": "@templates/systems/weapons" })"); }
    /// Arrows in flight raise events as the run ends, which needs the records.
    ~WeaponTest() override { EndRuntime(); }

    /// As named under "@templates/weapons/". It hangs within reach until it is taken.
    template <class Weapon>
    Weapon& SpawnWeapon(std::string_view name) {
        return Spawn<Weapon>(fmt::format(
            R"({{ "from": "@templates/weapons/{}", "position": [0, 1.4, 0.6], "Rigidbody": {{ "m_isKinematic": true }} }})",
            name));
    }

    /// The same in that hand, with the grip squeezed.
    template <class Weapon>
    Weapon& Take(HandSide side, std::string_view name) {
        Weapon& weapon = SpawnWeapon<Weapon>(name);
        Grab(side, *weapon.template GetComponent<Grabbable>());
        return weapon;
    }

    /// Every event of that class from now on.
    template <class T>
    const std::vector<T>& Record() {
        const auto events = std::make_shared<std::vector<T>>();
        m_records.push_back(events);
        GameEvent::OnEventTriggered->Subscribe(&listener, [list = events.get()](const GameEvent& event) {
            if (const auto* wanted = dynamic_cast<const T*>(&event)) list->push_back(*wanted);
        });
        return *events;
    }

    /// Begins another run, without fruit, whose analytics are recorded.
    AnalyticsRecorder& RestartWithAnalytics() {
        StartRuntime();
        m_analytics.emplace();
        StartRig();
        Spawn(R"({ "from": "@templates/systems/weapons" })");
        Step();
        return *m_analytics;
    }

private:
    std::optional<AnalyticsRecorder> m_analytics;
    std::vector<std::shared_ptr<void>> m_records;
};

}  // namespace orvex
