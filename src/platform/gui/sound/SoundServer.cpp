/*
 * Finds out whether the sound server completes a connection, by driving a private libpulse main
 * loop on the calling thread. SoundServerAnswers creates and frees the loop and context;
 * BecomesReady turns the loop in between, blocking up to the limit.
 */
#include "platform/gui/sound/SoundServer.h"

#include <pulse/context.h>
#include <pulse/mainloop.h>

namespace velmora::platform {

namespace {

// Runs the loop until the context is ready, has failed, or the time is up.
bool BecomesReady(pa_mainloop* loop, pa_context* context, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(context);
        if (state == PA_CONTEXT_READY)
            return true;
        if (!PA_CONTEXT_IS_GOOD(state))
            return false;
        // Worked out anew each round, since any event can end the poll early; the rounds share one
        // deadline. The wait is in microseconds: 10,000 ms gives 10,000,000, which fits an int.
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        if (pa_mainloop_prepare(loop, static_cast<int>(left.count())) < 0 || pa_mainloop_poll(loop) < 0 ||
            pa_mainloop_dispatch(loop) < 0)
            return false;
    }
}

}  // namespace

bool SoundServerAnswers(std::chrono::milliseconds limit)
{
    pa_mainloop* loop = pa_mainloop_new();
    if (!loop)
        return false;
    bool answers = false;
    if (pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "velmora")) {
        answers = pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0 &&
                  BecomesReady(loop, context, limit);
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
    // Freed last, because the context uses this loop's API.
    pa_mainloop_free(loop);
    return answers;
}

}  // namespace velmora::platform
