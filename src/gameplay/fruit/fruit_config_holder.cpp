/*
 * Makes the first holder created the shared Instance; a later one logs an error and changes
 * nothing.
 */
#include "gameplay/fruit/fruit_config_holder.h"

#include "core/logging/logging.h"
#include "gameplay/fruit/fruit_config.h"

namespace orvex {

DESCRIBE_TYPE(FruitConfigHolder) { FIELD(m_fruitConfigs); }

void FruitConfigHolder::OnCreate() {
    if (Instance) {
        Logging::LogError("should only have one FruitConfigHolder");
    } else {
        Initialise();
    }
}

}  // namespace orvex
