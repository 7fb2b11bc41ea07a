#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/system/worker_pool.h"

namespace engine {

class SharedContext;

/// Storage that the worker is making for the objects a subclass holds, which nobody may use or delete meanwhile. Its
/// owner may let go of it at any time: the worker keeps it until it is done with its objects.
struct StorageOrder {
    virtual ~StorageOrder() = default;

    bool isDone = false;  ///< From a later frame on, once the storage is finished for every context.
    bool isMade = false;  ///< When done: false where it could not be made there, and has to be made here.
};

/// Makes the storage of framebuffers and maps on the runtime's workers, one at a time, in a context that shares objects
/// with this thread's, for a picture that can wait for it: the software driver fills new memory on the thread that asks
/// for it.
class StorageWorker {
public:
    /// Nothing where no context can be shared with the current one.
    static std::unique_ptr<StorageWorker> Start();

    /// Waits for the storage in hand, then closes its context. The current context must be the one it shares.
    ~StorageWorker();
    StorageWorker(const StorageWorker&) = delete;
    StorageWorker& operator=(const StorageWorker&) = delete;

    /// Runs `make` there, which gives the objects of `order` their memory, and tells `order` when it is done.
    void Make(std::shared_ptr<StorageOrder> order, std::function<void()> make);
    /// Lets go of the orders that are done, here, where the objects of those that nobody else holds may be deleted.
    void LetGoOfFinished();

private:
    explicit StorageWorker(std::unique_ptr<SharedContext> context);

    std::unique_ptr<SharedContext> m_context;
    std::vector<std::shared_ptr<StorageOrder>> m_inHand;
    SerialQueue m_queue;
};

}  // namespace engine
