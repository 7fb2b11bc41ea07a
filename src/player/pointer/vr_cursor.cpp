#include "player/pointer/vr_cursor.h"

namespace orvex {

DESCRIBE_TYPE(VRCursor) {}

}  // namespace orvex
