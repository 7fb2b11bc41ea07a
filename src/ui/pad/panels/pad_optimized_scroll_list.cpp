/*
 * Lays out a list of equal entries along one axis and reuses a few views for them. `Intialize`
 * measures the template and the mask, sizes the container for all entries and creates the views.
 * `ReorderItemsByPos` then moves those views to the entries around the scroll position and has
 * them refresh their content.
 */
#include "ui/pad/panels/pad_optimized_scroll_list.h"

namespace orvex {

DESCRIBE_TYPE(PadOptimizedScrollListItem) {}

DESCRIBE_TYPE(PadOptimizedScrollList) {
    FIELD(Container).Required();
    FIELD(Mask).Required();
    FIELD(Template);
    FIELD(Num);
    FIELD(Spacing);
    FIELD(Direction);
    FIELD(Optimize);
    OPERATION(ReorderItemsByPos);
}

void PadOptimizedScrollList::Intialize(int count, RectTransform& itemTemplate) {
    Template = itemTemplate;
    Num = count;
    const bool isVertical = Direction == LISTDIRECTION::VERTICAL;
    const int axis = isVertical ? 1 : 0;
    const float itemLength = itemTemplate.Size()[axis];
    const float maskLength = Mask->Size()[axis];
    templateSize = itemLength + Spacing;
    // With items of 90, a spacing of 10 and a mask of 450, this gives ceil(4.5) = 5. A step of
    // zero would divide by zero, so then all entries count as visible.
    numVisible = templateSize > 0 ? static_cast<int>(std::ceil(maskLength / templateSize)) : count;
    offsetVec = isVertical ? Vec2(0, -1) : Vec2(1, 0);

    Vec2 size = itemTemplate.Size();
    size[axis] = templateSize * static_cast<float>(count);
    Container->SetSize(size);
    // Positions run from the container's centre: 20 vertical entries of 90 + 10 make it 2000 long,
    // so entry 0 lies at y = 955 and entry 1 at 855.
    startPos = offsetVec * (itemLength - size[axis]) / 2.0F;

    const int numItems = Optimize ? std::min(count, numVisible + numBuffer) : count;
    for (int index = 0; index < numItems; ++index) AddView(index);
    if (!itemTemplate.Owner().IsTemplate()) itemTemplate.Owner().SetActive(false);
    Container->SetAnchoredPosition(offsetVec * (size[axis] - maskLength) / 2.0F);
}

void PadOptimizedScrollList::AddView(int index) {
    RectTransform& view = Instantiate(*Template, &Container->Owner());
    itemDict[view.Owner().Id()].first = index;
    listItemRect.emplace_back(view);
    // The index must be recorded before the item's callbacks run, or `IndexOf` would not know it
    // yet.
    moveItemByIndex(view, index);
    view.Owner().SetActive(true);
    if (const auto item = view.GetComponent<PadOptimizedScrollListItem>()) {
        item->DoOptimizedInit(index);
        item->UpdateContent();
    }
}

void PadOptimizedScrollList::ReorderItemsByPos(float normalizedPosition) {
    const int numItems = static_cast<int>(listItemRect.size());
    if (numItems == 0) return;
    // A vertical position of 1 is the top, so it is flipped to count from entry 0.
    const float along = Direction == LISTDIRECTION::VERTICAL ? 1 - normalizedPosition : normalizedPosition;
    const int firstInView = static_cast<int>(std::ceil(along * static_cast<float>(Num - numVisible)));
    // A list with a view for each entry has none to spare beyond its end.
    const int first = std::clamp(firstInView - numBuffer, 0, Num - numItems);
    for (int index = first; index < first + numItems; ++index) {
        // The remainder keeps an entry on the same view while it stays in the window. With 7 views
        // and `first` at 6, view 6 keeps entry 6 and views 0 to 5 take entries 7 to 12.
        RectTransform& view = *listItemRect[index % numItems];
        moveItemByIndex(view, index);
        if (const auto item = view.GetComponent<PadOptimizedScrollListItem>()) item->UpdateContent();
    }
}

void PadOptimizedScrollList::moveItemByIndex(RectTransform& item, int index) {
    itemDict[item.Owner().Id()].current = index;
    item.SetAnchoredPosition(startPos + offsetVec * (static_cast<float>(index) * templateSize));
}

}  // namespace orvex
