#pragma once

#include <string>
#include <vector>

#include "core/types/reference_id.h"
#include "engine/content/asset.h"
#include "engine/localisation/localised_string.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace orvex {

/// Draws indices while avoiding the latest ones, which it can remember from run to run in the preferences.
class NonRepeatingPicker : public Asset, public IReferenceId {
    DECLARE_TYPE(NonRepeatingPicker, Asset, IReferenceId);

public:
    std::string GetReferenceId() const override { return "NRR_" + m_referenceId; }

protected:
    /// Below `count`, which is positive. A short list avoids fewer picks, so that one always remains.
    int PickIndex(int count);

private:
    void LoadHistory(int count);
    void AddToHistory(int index, int size);
    void SaveHistory() const;

    std::string m_referenceId;
    int m_historySize = 5;
    bool m_persist = true;
    std::vector<int> m_history;  ///< Oldest first.
};

template <class T>
class NonRepeatingRandom : public NonRepeatingPicker {
    DECLARE_TEMPLATE_TYPE(NonRepeatingRandom, NonRepeatingPicker) { FIELD(m_list); }

public:
    /// An empty value when there are no entries.
    T GetRandomValue() { return m_list.empty() ? T{} : m_list[PickIndex(static_cast<int>(m_list.size()))]; }

private:
    std::vector<T> m_list;
};

class NonRepeatingRandomLocalizedString : public NonRepeatingRandom<LocalisedString> {
    DECLARE_TYPE(NonRepeatingRandomLocalizedString, NonRepeatingRandom);
};

class NonRepeatingRandomMaterial : public NonRepeatingRandom<Ref<Material>> {
    DECLARE_TYPE(NonRepeatingRandomMaterial, NonRepeatingRandom);
};

class NonRepeatingRandomMesh : public NonRepeatingRandom<Ref<Mesh>> {
    DECLARE_TYPE(NonRepeatingRandomMesh, NonRepeatingRandom);
};

}  // namespace orvex
