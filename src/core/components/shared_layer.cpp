#include "core/prelude.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"

namespace orvex {

/// Puts what is below its object on that object's layer, so that a camera sees all of it or none. Objects that have a
/// collider, or a layer of their own, keep theirs.
class SharedLayer : public Component {
    DECLARE_TYPE(SharedLayer, Component);

private:
    void OnCreate() override { Share(Owner()); }

    void Share(Object& object) const {
        if (object.Layer() == 0 && !object.GetComponent<Collider>()) object.SetLayer(Owner().Layer());
        for (Object* child : object.Children()) Share(*child);
    }
};

DESCRIBE_TYPE(SharedLayer) {}

}  // namespace orvex
