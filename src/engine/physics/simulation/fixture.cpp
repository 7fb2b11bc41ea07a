/*
 * Links a collider's shape to its body, and keeps the list of fixtures it ignores the same on both
 * sides.
 */
#include "engine/physics/simulation/fixture.h"

#include <algorithm>

#include "engine/physics/simulation/body.h"

namespace engine::sim {

// Each call shortens the list by one and removes this fixture from the other's, leaving no
// dangling pointer there.
Fixture::~Fixture() {
    while (!ignored.empty()) SetIgnored(*ignored.back(), false);
}

bool Fixture::IsDynamic() const { return body && body->IsDynamic(); }

bool Fixture::Ignores(const Fixture& other) const { return std::ranges::find(ignored, &other) != ignored.end(); }

void Fixture::SetIgnored(Fixture& other, bool ignore) {
    if (&other == this || Ignores(other) == ignore) return;
    if (ignore) {
        ignored.push_back(&other);
        other.ignored.push_back(this);
    } else {
        std::erase(ignored, &other);
        std::erase(other.ignored, this);
    }
}

btCollisionObject& Fixture::SolverObject() { return body ? body->Solved() : anchor; }

}  // namespace engine::sim
