/*
 * Registers the members that clips and scenes reach by name.
 */
#include "puppet.h"

namespace engine {

DESCRIBE_TYPE(Puppet) {
    FIELD(amount);
    FIELD(tint);
    FIELD(word);
    OPERATION(Note);
}

}  // namespace engine
