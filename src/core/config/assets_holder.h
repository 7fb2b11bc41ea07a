#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "core/collections/list_operations.h"
#include "engine/scene/component.h"

namespace orvex {

/// Numbers the assets of one class, so that peers can name one by its index. Of an asset listed twice, the first
/// counts.
template <class T>
class AssetsHolder : public Component {
    DECLARE_TEMPLATE_TYPE(AssetsHolder, Component) { FIELD(m_assets); }

public:
    /// The holder of this class of asset that was created last.
    static inline PerRun<Ref<AssetsHolder>> Instance;

    const std::vector<Ref<T>>& Assets() const { return m_assets; }

    /// -1 for nothing, and for an asset that is not held.
    int IndexOf(const Ref<T>& asset) const {
        const auto found = std::ranges::find(m_assets, asset);
        return asset && found != m_assets.end() ? static_cast<int>(found - m_assets.begin()) : -1;
    }

    /// Empty when out of range.
    Ref<T> Get(int index) const { return Holds(index) ? m_assets[index] : nullptr; }
    bool TryGet(int index, Ref<T>& asset) const {
        asset = Get(index);
        return Holds(index);
    }

    Ref<T> Random() const { return Extensions::Random(m_assets); }
    bool TryGetRandom(Ref<T>& asset) const {
        asset = Random();
        return !m_assets.empty();
    }
    bool TryGetRandomIndex(int& index) const {
        index = m_assets.empty() ? -1 : RandomIndex(m_assets.size());
        return !m_assets.empty();
    }

protected:
    void OnCreate() override { Instance = this; }

private:
    bool Holds(int index) const { return index >= 0 && index < std::ssize(m_assets); }

    std::vector<Ref<T>> m_assets;
};

}  // namespace orvex
