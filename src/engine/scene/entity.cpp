/*
 * Gives entities their identity and reports exceptions that game code lets out. An entity takes a
 * slot when constructed and gives it back when retired; a reference is live only while the slot's
 * id still equals the one it remembers.
 */
#include "engine/scene/entity.h"

#include <stdexcept>

#include "engine/reflection/describe.h"
#include "engine/scene/task.h"
#include "engine/system/log.h"

namespace engine {
namespace {

/// Hands out slots from blocks that are never freed.
class SlotTable {
public:
    detail::Slot& Take(Entity& entity) {
        if (!m_free) Grow();
        // The next link is read before the entity pointer is written, because both share the same
        // storage.
        detail::Slot& slot = *std::exchange(m_free, m_free->nextFree);
        slot.id = ++m_lastId;
        slot.entity = &entity;
        return slot;
    }

    void Release(detail::Slot& slot) {
        slot.id = 0;
        slot.nextFree = std::exchange(m_free, &slot);
    }

private:
    struct Block {
        Block* previous;
        detail::Slot slots[1024];
    };

    void Grow() {
        m_blocks = new Block{m_blocks, {}};
        // Goes backwards because Release pushes to the front, so slots[0] is handed out first.
        for (auto slot = std::rbegin(m_blocks->slots); slot != std::rend(m_blocks->slots); ++slot) Release(*slot);
    }

    Block* m_blocks = nullptr;
    detail::Slot* m_free = nullptr;
    EntityId m_lastId = 0;
};

// Constant initialization makes the table ready for entities constructed during static
// initialization.
constinit SlotTable slotTable;

}  // namespace

DESCRIBE_TYPE(Entity) {}

Entity::Entity() : m_slot(&slotTable.Take(*this)), m_id(m_slot->id) {}

void Entity::Retire() {
    // The check makes a second call harmless: if entity 5 retired early and its slot now carries
    // id 9, the destructor of 5 leaves it alone.
    if (IsAlive()) slotTable.Release(*m_slot);
}

std::string Entity::DebugName() const { return std::string(GetType().Name()); }

void RefBase::ThrowEmpty(const char* signature) {
    std::string_view target = signature;
    // For a signature ending in "[T = Door]" this leaves "Door]", and the next line drops the
    // bracket.
    target = target.substr(target.rfind("T = ") + 4);
    target.remove_suffix(1);
    throw std::logic_error(fmt::format("used an empty reference to {}", target));
}

// Call only while an exception is being handled, since a bare throw otherwise terminates the
// program.
std::string detail::CurrentExceptionText() {
    try {
        throw;
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown exception";
    }
}

void ReportException(const Entity* culprit, const char* during) noexcept {
    LogError("{}, in {}: {}", culprit ? culprit->DebugName() : "The engine", during, detail::CurrentExceptionText());
}

}  // namespace engine
