/*
 * Collects the layouts that have to be redone and runs them from the top down. Mark climbs from a
 * changed object to the outermost group that its size can affect and lists that root once.
 * RebuildMarked later works through the list, with one complete pass for widths before the one for
 * heights.
 */
#include "engine/ui/layout/layout_rebuilder.h"

#include <algorithm>

#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/layout_group.h"

namespace engine {
namespace {

struct MarkedLayouts {
    std::vector<Ref<Object>> roots;
    bool isRebuilding = false;  ///< A rebuild covers everything that it resizes, so its marks are ignored.
};

PerRun<MarkedLayouts> marked;

template <class T>
T* FindEnabled(const Object* object) {
    T* component = object ? object->GetComponent<T>().Get() : nullptr;
    return component && component->IsEnabled() ? component : nullptr;
}

void ApplyLayouts(Object& object, Axis axis) {
    // The fitter goes first because the group divides up the size that it sets. Children follow,
    // since the group may have resized them.
    if (auto* fitter = FindEnabled<ContentSizeFitter>(&object)) fitter->Fit(axis);
    if (auto* group = FindEnabled<LayoutGroup>(&object)) group->Arrange(axis);
    for (Object* child : object.Children()) {
        if (child->IsActiveSelf()) ApplyLayouts(*child, axis);
    }
}

}  // namespace

void LayoutRebuilder::Mark(Object& object) {
    if (Runtime::IsEnding() || marked->isRebuilding) return;
    // Only an unbroken chain of enabled groups is climbed. A text in a row inside a column marks
    // the column.
    Object* root = &object;
    while (FindEnabled<LayoutGroup>(root->Parent())) root = root->Parent();
    if (!root->IsActive() || (!FindEnabled<LayoutGroup>(root) && !FindEnabled<ContentSizeFitter>(root))) return;
    if (std::ranges::find(marked->roots, root, &Ref<Object>::Get) == marked->roots.end())
        marked->roots.emplace_back(root);
    Canvas::StartUpdating();
}

void LayoutRebuilder::Rebuild(Object& object) {
    // The former value is restored at the end, so a nested rebuild does not let marks through
    // while the outer one still runs.
    const bool wasRebuilding = std::exchange(marked->isRebuilding, true);
    Guarded(&object, "layout", [&] {
        ApplyLayouts(object, kHorizontal);
        ApplyLayouts(object, kVertical);
    });
    marked->isRebuilding = wasRebuilding;
}

void LayoutRebuilder::RebuildMarked() {
    // Keeps a nested call from clearing the list while it is being walked.
    if (marked->isRebuilding) return;
    for (const Ref<Object>& root : marked->roots) {
        // Roots that have been destroyed or deactivated are skipped, and leave the list with the
        // rest.
        if (root && root->IsActive()) Rebuild(*root);
    }
    marked->roots.clear();
}

SizeRequest LayoutRebuilder::RequestOf(const Object& object, Axis axis, SizeRequest fallback) {
    SizeRequest request = fallback;
    for (Component* component : object.Components()) {
        auto* content = Cast<ILayoutContent>(component);
        // With several enabled contents, the last one decides.
        if (content && component->IsEnabled()) request = content->RequestedSize(axis);
    }
    const auto* element = FindEnabled<LayoutElement>(&object);
    return element ? element->Amend(request, axis) : request;
}

}  // namespace engine
