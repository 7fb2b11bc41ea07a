#pragma once

#include <string_view>

#include "engine/system/log.h"

namespace orvex::Tidewell::Analytics {

/// The client's diagnostic lines. They are off in the game: being offline is nothing to tell the player about.
struct ClientLog {
    bool enabled = false;

    void Log(std::string_view message, bool error = false) const {
        if (enabled) engine::WriteLog(error ? engine::LogLevel::Error : engine::LogLevel::Info, message);
    }
};

}  // namespace orvex::Tidewell::Analytics
