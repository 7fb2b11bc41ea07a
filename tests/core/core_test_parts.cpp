#include "core/core_test_parts.h"

namespace orvex {

DESCRIBE_TYPE(TestGrabbable) {}
DESCRIBE_TYPE(TestRig) {}
DESCRIBE_TYPE(Diary) { OPERATION(Note); }

void TestGrabbable::Grab() {
    state = GrabbableState::Grabbed;
    // No listener in the core looks at the hand.
    alignas(std::max_align_t) char hand[1];
    OnGrab.Raise(*this, reinterpret_cast<IHand&>(hand));
}

}  // namespace orvex
