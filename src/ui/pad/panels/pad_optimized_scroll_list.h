#pragma once

#include <map>

#include "core/prelude.h"
#include "engine/ui/rect_transform.h"

namespace orvex {

/// A view of one entry of a `PadOptimizedScrollList`.
class PadOptimizedScrollListItem : public Component {
    DECLARE_TYPE(PadOptimizedScrollListItem, Component);

public:
    virtual void DoOptimizedInit(int /*index*/) {}
    /// It stands for another entry: ask the list's `IndexOf` which.
    virtual void UpdateContent() {}
};

/// A long list that has views only for the entries in sight, and moves them along as it scrolls.
class PadOptimizedScrollList : public Component {
    DECLARE_TYPE(PadOptimizedScrollList, Component);

public:
    enum class LISTDIRECTION { HORIZONTAL, VERTICAL };

    void Intialize(int count, RectTransform& itemTemplate);
    void ReorderItemsByPos(float normalizedPosition);
    void moveItemByIndex(RectTransform& item, int index);
    int IndexOf(const Object& item) const { return itemDict.at(item.Id()).current; }

    Ref<RectTransform> Container;
    Ref<RectTransform> Mask;
    Ref<RectTransform> Template;
    int Num = 1;
    float Spacing = 0;
    LISTDIRECTION Direction = LISTDIRECTION::HORIZONTAL;
    bool Optimize = false;  ///< Off, every entry has a view.

private:
    static constexpr int numBuffer = 2;

    struct Indices {
        int current = 0;
        int first = 0;
    };

    void AddView(int index);

    int numVisible = 0;
    float templateSize = 0;  ///< With the spacing.
    std::map<EntityId, Indices> itemDict;
    std::vector<Ref<RectTransform>> listItemRect;
    Vec2 startPos;
    Vec2 offsetVec;
};

}  // namespace orvex
