#include "engine/system/preferences.h"

#include "engine/system/files.h"
#include "engine/system/log.h"
#include "engine/system/write_failures.h"

namespace engine {

Preferences::Preferences(std::filesystem::path file) : m_file(std::move(file)) {
    if (!FileExists(m_file)) return;
    std::optional<Json> values = Json::Parse(ReadFile(m_file).value_or(""));
    if (values && values->IsObject()) {
        m_values = std::move(*values);
    } else {
        LogWarning("Ignoring the preferences in {}, which cannot be read", m_file.string());
    }
}

Preferences::~Preferences() { Save(); }

bool Preferences::HasKey(std::string_view key) const { return m_values.Contains(key); }

int Preferences::GetInt(std::string_view key, int fallback) const { return m_values[key].AsInt(fallback); }

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const Json& value = m_values[key];
    return value.IsText() ? value.AsText() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, value); }

void Preferences::DeleteKey(std::string_view key) { m_changed |= m_values.Erase(key); }

bool Preferences::Save() {
    if (!m_changed || m_file.empty()) return true;
    if (const std::error_code error = WriteFile(m_file, m_values.Dump(Json::Layout::Indented))) {
        ReportWriteFailure(error,
                           fmt::format("Cannot save the preferences to {}: {}", m_file.string(), error.message()));
        return false;
    }
    m_changed = false;
    return true;
}

void Preferences::Set(std::string_view key, Json value) {
    if (m_values[key] == value) return;
    m_values.Set(key, std::move(value));
    m_changed = true;
}

}  // namespace engine
