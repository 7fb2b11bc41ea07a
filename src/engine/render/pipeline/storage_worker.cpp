#include "engine/render/pipeline/storage_worker.h"

#include "engine/render/gl/gl_object.h"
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

void StorageWorker::Make(std::shared_ptr<StorageOrder> order, std::function<void()> make) {
    LetGoOfFinished();
    m_inHand.push_back(order);
    auto isMade = std::make_shared<bool>(false);
    m_queue.Run(
        [context = m_context.get(), make = std::move(make), isMade] {
            *isMade = context->MakeCurrent();
            if (*isMade) {
                make();
                // Bindings would keep the objects alive after the owner deletes them.
                glBindTexture(GL_TEXTURE_2D, 0);
                glBindRenderbuffer(GL_RENDERBUFFER, 0);
                // The other context may draw into it only once all of it is done.
                glFinish();
            }
            context->Release();
        },
        // The worker may be gone by then, and its orders with it.
        [isMade, known = std::weak_ptr<StorageOrder>(order)] {
            if (const std::shared_ptr<StorageOrder> done = known.lock()) {
                done->isDone = true;
                done->isMade = *isMade;
            }
        });
}

void StorageWorker::LetGoOfFinished() {
    std::erase_if(m_inHand, [](const std::shared_ptr<StorageOrder>& order) { return order->isDone; });
}

}  // namespace engine
