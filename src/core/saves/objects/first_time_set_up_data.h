#pragma once

#include <string>
#include <vector>

#include "core/saves/player_data_object.h"

namespace orvex {

/// The versions of the game whose first-run set-up has been done on this machine.
class VersionFirstTimeSetUpPlayerDataObject : public PlayerDataObject {
public:
    bool IsCache() const override { return true; }

    /// No version has ever done it.
    bool IsFirstTimeSetUp() const { return m_versionsFirstTimeSetUp.empty(); }
    bool DidCurrentVersionFirstTimeSetUp() const;
    void SetDidCurrentVersionFirstTimeSetUp(bool value);

private:
    SaveFields Fields() override;

    std::vector<std::string> m_versionsFirstTimeSetUp;
};

}  // namespace orvex
