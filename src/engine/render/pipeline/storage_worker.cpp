#include "engine/render/pipeline/storage_worker.h"

#include "engine/render/window/shared_context.h"
#include "engine/scene/runtime.h"

namespace engine {

std::unique_ptr<StorageWorker> StorageWorker::Start() {
    std::unique_ptr<SharedContext> context = SharedContext::Open();
    if (!context) return nullptr;
    return std::unique_ptr<StorageWorker>(new StorageWorker(std::move(context)));
}

StorageWorker::StorageWorker(std::unique_ptr<SharedContext> context)
    : m_context(std::move(context)), m_queue(Runtime::Workers()) {}

StorageWorker::~StorageWorker() { m_queue.WaitUntilIdle(); }

void StorageWorker::Make(const GlFramebuffer::Storage& storage, glm::ivec2 size, std::function<void(bool)> made) {
    auto isMade = std::make_shared<bool>(false);
    m_queue.Run(
        [context = m_context.get(), storage, size, isMade] {
            *isMade = context->MakeCurrent();
            if (*isMade) {
                GlFramebuffer::MakeStorage(storage, size);
                GlFramebuffer::ClearStorage(storage, size);
                // Bindings would keep the objects alive after the owner deletes them.
                glBindTexture(GL_TEXTURE_2D, 0);
                glBindRenderbuffer(GL_RENDERBUFFER, 0);
                // The other context may draw into it only once all of it is done.
                glFinish();
            }
            context->Release();
        },
        [isMade, made = std::move(made)] { made(*isMade); });
}

}  // namespace engine
