#include "host/overlay/window_command.h"

#include "host/overlay/size_args.h"

namespace host::overlay {

fw::CommandTable::PrepareDeferred close_window_command(const char* label) {
  return window_command([label](fw::App& app, const fw::Reply& reply) {
    if (!app.has_window(label)) return reply(base::Json(nullptr));
    reply_with(reply, app.backend().request_close_window(label));
  });
}

fw::CommandTable::PrepareDeferred resize_window_command(const char* label) {
  return window_command<SizeArgs>(read_size, [label](fw::App& app, const SizeArgs& size, fw::Reply reply) {
    if (!app.has_window(label)) return reply(base::Json(nullptr));
    reply_with(reply, app.backend().set_size(label, fw::Size{size.width, size.height}));
  });
}

}  // namespace host::overlay
