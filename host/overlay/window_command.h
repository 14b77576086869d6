// Window commands take their call on a worker and run their steps on the
// main thread, where the windows live; no thread waits for another. The
// steps answer through the reply, at once or after a timer.
#pragma once

#include <utility>

#include "framework/app/app.h"
#include "framework/bridge/typed_command.h"

namespace host::overlay {

// steps: (fw::App&, const Args&, fw::Reply) on the main thread.
template <typename Args, typename Read, typename Steps>
fw::CommandTable::PrepareDeferred window_command(Read read, Steps steps) {
  return fw::deferred_command<Args>(
      std::move(read), [steps](const Args& args, const fw::CallInfo& call, fw::Reply reply) {
        fw::App* app = call.app;
        app->runtime().post_main([app, args, steps, reply = std::move(reply)] { steps(*app, args, reply); });
      });
}

// Without arguments; steps: (fw::App&, fw::Reply).
template <typename Steps>
fw::CommandTable::PrepareDeferred window_command(Steps steps) {
  return window_command<fw::NoArgs>(fw::no_args,
                                    [steps](fw::App& app, const fw::NoArgs&, fw::Reply reply) { steps(app, reply); });
}

// The reply of a step that either worked (null) or failed with a text.
inline void reply_with(const fw::Reply& reply, const base::Result<void>& result) {
  reply(result ? base::Result<base::Json>(base::Json(nullptr)) : base::Result<base::Json>(base::Error{result.error()}));
}

// Asks the window to close (its close handlers run) if it is open.
fw::CommandTable::PrepareDeferred close_window_command(const char* label);
// Sets the window's inner size (width, height) if it is open; it keeps its position.
fw::CommandTable::PrepareDeferred resize_window_command(const char* label);

}  // namespace host::overlay
