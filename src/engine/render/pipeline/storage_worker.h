#pragma once

#include <functional>
#include <memory>

#include "engine/render/gl/gl_framebuffer.h"
#include "engine/system/worker_pool.h"

namespace engine {

class SharedContext;

/// Makes framebuffers' storage on the runtime's workers, one at a time, in a context that shares objects with this
/// thread's, for a picture that can wait for it: the software driver fills new memory on the thread that asks for it.
class StorageWorker {
public:
    /// Nothing where no context can be shared with the current one.
    static std::unique_ptr<StorageWorker> Start();

    /// Waits for the storage in hand, then closes its context. The current context must be the one it shares.
    ~StorageWorker();
    StorageWorker(const StorageWorker&) = delete;
    StorageWorker& operator=(const StorageWorker&) = delete;

    /// `made(true)` runs in a later frame, once the storage is finished for every context; `made(false)` where it could
    /// not be made there. Nobody may use the objects meanwhile, nor delete them.
    void Make(const GlFramebuffer::Storage& storage, glm::ivec2 size, std::function<void(bool)> made);

private:
    explicit StorageWorker(std::unique_ptr<SharedContext> context);

    std::unique_ptr<SharedContext> m_context;
    SerialQueue m_queue;
};

}  // namespace engine
