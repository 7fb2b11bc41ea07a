/*
 * Places members one after another along the group's direction and each by itself across it.
 * Requests are added up along the direction and the largest counts across it; RoomSharing then
 * turns them into lengths. RequestOf has to give the same answers while summing and while placing,
 * or the lengths would not add up to the room.
 */
#include "engine/ui/layout/linear_layout_group.h"

#include <algorithm>

#include "engine/ui/layout/layout_element.h"

namespace engine {

DESCRIBE_TYPE(LinearLayoutGroup) {
    FIELD(m_spacing);
    FIELD(m_childWidth);
    FIELD(m_childHeight);
}

DESCRIBE_TYPE(HorizontalLayoutGroup) {}

DESCRIBE_TYPE(VerticalLayoutGroup) {}

SizeRequest LinearLayoutGroup::RequestOf(const RectTransform& member, Axis axis) const {
    const float length = member.Size()[axis];
    const SizeRequest own{.min = length, .preferred = length};
    const ChildSizing sizing = axis == kHorizontal ? m_childWidth : m_childHeight;
    if (sizing == ChildSizing::Preferred) return LayoutRebuilder::RequestOf(member.Owner(), axis, own);

    // Fill asks for nothing but a share of the spare room, with a weight of 1 that a LayoutElement
    // can change.
    const SizeRequest request = sizing == ChildSizing::Own ? own : SizeRequest{.flexible = 1};
    const auto element = member.GetComponent<LayoutElement>();
    return element && element->IsEnabled() ? element->Amend(request, axis) : request;
}

SizeRequest LinearLayoutGroup::CombinedRequest(Axis axis) {
    const auto combine = [&](float a, float b) { return axis == m_direction ? a + b : std::max(a, b); };
    const auto members = Members();
    // Three members with a spacing of 8 have gaps of 16. The check for no members keeps the
    // unsigned size - 1 from wrapping around.
    const float gaps = axis == m_direction && !members.empty() ? m_spacing * static_cast<float>(members.size() - 1) : 0;
    SizeRequest total{.min = gaps, .preferred = gaps};
    for (const RectTransform* member : members) {
        const SizeRequest request = RequestOf(*member, axis);
        total = {combine(total.min, request.min), combine(total.preferred, request.preferred),
                 combine(total.flexible, request.flexible)};
    }
    return total;
}

SizeRequest LinearLayoutGroup::RequestedSize(Axis axis) {
    const SizeRequest inner = CombinedRequest(axis);
    return {inner.min + TotalPadding(axis), inner.preferred + TotalPadding(axis), inner.flexible};
}

void LinearLayoutGroup::Arrange(Axis axis) {
    const float room = Room(axis);
    if (axis != m_direction) {
        for (RectTransform* member : Members()) {
            const SizeRequest request = RequestOf(*member, axis);
            // Each member has the whole room to itself: one that fills takes all of it, one with a
            // fixed size keeps that even if it sticks out.
            const float length = RoomSharing(request, room).SizeOf(request);
            member->PlaceAlong(axis, StartOf(axis, room - length), length);
        }
        return;
    }

    // Two filling members with a gap of 10 in a room of 210 sum to {10, 10, 2}, so each gets 200 /
    // 2 = 100.
    const RoomSharing sharing(CombinedRequest(axis), room);
    // When the members do not fit, they begin at the padding and run over the far end only.
    float inset = StartOf(axis, std::max(sharing.Unused(), 0.0F));
    for (RectTransform* member : Members()) {
        const float length = sharing.SizeOf(RequestOf(*member, axis));
        member->PlaceAlong(axis, inset, length);
        inset += length + m_spacing;
    }
}

}  // namespace engine
