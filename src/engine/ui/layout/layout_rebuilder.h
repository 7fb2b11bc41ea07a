#pragma once

#include "engine/reflection/described.h"
#include "engine/ui/layout/size_request.h"

namespace engine {

class Object;

/// A component whose content needs room: a text or a layout group. Heights are asked for once widths are settled.
class ILayoutContent : public Interface {
public:
    virtual SizeRequest RequestedSize(Axis axis) = 0;
};

/// Runs layout groups and size fitters. Changes of size, text, activity and hierarchy mark them by themselves.
class LayoutRebuilder {
public:
    /// Has every layout that depends on the object rebuilt before the frame is drawn.
    static void Mark(Object& object);
    /// Rebuilds the enabled layouts on and below the object now.
    static void Rebuild(Object& object);
    static void RebuildMarked();

    /// What the object's content asks for, amended by its `LayoutElement`. Without content, `fallback` is amended.
    static SizeRequest RequestOf(const Object& object, Axis axis, SizeRequest fallback = {});
};

}  // namespace engine
