/*
 * Picks a random index while steering clear of recent picks. `PickIndex` loads the stored history
 * if none is in memory, trims it, draws, then records and stores the result.
 */
#include "core/collections/non_repeating_random.h"

#include <charconv>
#include <sstream>

#include "core/collections/list_operations.h"
#include "engine/scene/runtime.h"
#include "engine/system/preferences.h"
#include "engine/system/worker_pool.h"

namespace orvex {
namespace {

void KeepLatest(std::vector<int>& history, int size) {
    if (std::ssize(history) > size) history.erase(history.begin(), history.end() - size);
}

}  // namespace

DESCRIBE_TYPE(NonRepeatingPicker) {
    FIELD(m_referenceId);
    FIELD(m_historySize);
    FIELD(m_persist);
}

DESCRIBE_TYPE(NonRepeatingRandomLocalizedString) {}
DESCRIBE_TYPE(NonRepeatingRandomMaterial) {}
DESCRIBE_TYPE(NonRepeatingRandomMesh) {}

int NonRepeatingPicker::PickIndex(int count) {
    // With 3 entries and a history of 5, `size` is 2, which leaves one index free. A single entry
    // gives 0, and the pick is then neither checked nor recorded.
    const int size = std::min(m_historySize, count - 1);
    if (size <= 0) return RandomIndex(count);

    LoadHistory(count);
    // The draw below relies on at most `size` entries, and a loaded history may be longer.
    KeepLatest(m_history, size);
    // Each step up passes a remembered index, at most `size` of them, so the result stays below
    // `count`. With 5 entries and history {1, 2}, a draw of 1 moves to 3.
    int index = RandomIndex(count - size);
    while (Utils::Contains(m_history, index)) ++index;
    AddToHistory(index, size);
    return index;
}

void NonRepeatingPicker::LoadHistory(int count) {
    if (!m_persist || !m_history.empty()) return;
    std::istringstream stored(Runtime::Prefs().GetString(GetReferenceId()));
    for (std::string piece; std::getline(stored, piece, ';');) {
        // An empty or overflowing number leaves this at -1, which the range check then rejects.
        int index = -1;
        const char* end = piece.data() + piece.size();
        if (std::from_chars(piece.data(), end, index).ptr == end && index >= 0 && index < count)
            m_history.push_back(index);
    }
}

void NonRepeatingPicker::AddToHistory(int index, int size) {
    m_history.push_back(index);
    KeepLatest(m_history, size);
    SaveHistory();
}

void NonRepeatingPicker::SaveHistory() const {
    if (!m_persist) return;
    std::string text;
    for (const int index : m_history) text += fmt::format("{};", index);
    Runtime::Prefs().SetString(GetReferenceId(), text);
    // At once, but without making the frame wait for the disk.
    Runtime::Prefs().SaveInBackground(Runtime::Workers());
}

}  // namespace orvex
