/*
 * Steps the busy components of a stage from one runtime system per stage. `KeepStepping` enrols a
 * component unless its `m_isStepping` is set; `Roster::Step` calls the living members, then drops
 * those gone or idle and clears the flag, so that they can enrol again.
 */
#include "engine/scene/staged_component.h"

#include <map>
#include <vector>

#include "engine/scene/runtime.h"

namespace engine {

DESCRIBE_TYPE(StagedComponent) {}

/// The busy components of one stage, in the order in which they became busy.
class StagedComponent::Roster {
public:
    void Add(StagedComponent& component) { m_members.emplace_back(component); }

    void Step() {
        // A step may add members.
        for (std::size_t index = 0; index < m_members.size(); ++index) {
            if (StagedComponent* member = m_members[index].Get())
                Guarded(member, "a step", [member] { member->Step(); });
        }
        std::erase_if(m_members, [](const Ref<StagedComponent>& member) {
            if (member && member->IsIdle()) member->m_isStepping = false;
            return !member || !member->m_isStepping;
        });
    }

private:
    std::vector<Ref<StagedComponent>> m_members;
};

void StagedComponent::KeepStepping(Stage stage) {
    if (m_isStepping) return;
    m_isStepping = true;

    static PerRun<std::map<Stage, Roster>> rosters;
    const auto [entry, isNew] = rosters->try_emplace(stage);
    Roster& roster = entry->second;
    // The captured reference holds because a `std::map` does not move its entries when others are
    // added.
    if (isNew) Runtime::AddSystem(stage, [&roster] { roster.Step(); });
    roster.Add(*this);
}

}  // namespace engine
