#pragma once

#include "engine/http/http_message.h"
#include "engine/scene/event.h"
#include "engine/scene/task.h"

namespace engine {

/// Web requests for the main thread. Each is answered once, at the start of a later frame, whatever goes wrong.
class Web {
public:
    /// The answer is dropped if the callback's owner is gone by then.
    static void Send(HttpRequest request, Callback<const HttpResponse&> onAnswer);

    /// For routines: `const HttpResponse response = co_await Web::Send({.url = url});`. The task itself never fails.
    static Task<HttpResponse> Send(HttpRequest request);

    /// Blocks for at most `timeout` real seconds until every answer is ready for the next frame. For tests, whose
    /// frames take no time.
    static bool WaitUntilIdle(float timeout);
};

}  // namespace engine
