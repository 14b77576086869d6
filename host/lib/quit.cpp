#include "host/lib/quit.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "base/log.h"
#include "contract/host_events.h"
#include "framework/net/http_client.h"
#include "host/commands/command_entry.h"
#include "host/lib/shell_state.h"

namespace host {
namespace {
constexpr char kMain[] = "main";
}  // namespace

void begin_quit(fw::App& app, int code) {
  auto state = shell_state(app);
  if (state->quitting.exchange(true, std::memory_order_acq_rel)) return;
  state->quit_code.store(code, std::memory_order_release);
  if (!state->recording.load() || !app.has_window(kMain)) return finish_quit(app);
  base::log_out("[Quit] Saving the recording before quitting");
  app.emit_to(kMain, event::quit_requested);
  app.runtime().after(std::chrono::duration_cast<std::chrono::milliseconds>(kQuitSaveLimit), [&app] {
    base::log_err("[Quit] The recording was not saved in time; its audio stays for the next start");
    app.runtime().post_main([&app] { finish_quit(app); });
  });
}

void finish_quit(fw::App& app) {
  auto state = shell_state(app);
  state->quitting.store(true, std::memory_order_release);
  // Workers stuck in a transfer would hold the teardown up; the outbox sends
  // what was cut short at the next start.
  if (state->abort_transfers)
    state->abort_transfers();
  else
    fw::net::abort_all_transfers();
  app.runtime().post_main([&app, code = state->quit_code.load(std::memory_order_acquire)] { app.exit(code); });
}

void end_process_after(std::chrono::milliseconds limit, int code) {
  std::thread([limit, code] {
    std::this_thread::sleep_for(limit);
    base::log_err("[Quit] Shutting down took too long; ending the process");
    std::fflush(nullptr);
    std::_Exit(code);
  }).detach();
}

void register_quit_commands(fw::CommandTable& table) {
  table.add("quit_app", fw::CommandKind::Immediate, command([](const fw::CallInfo& call) -> base::Result<base::Json> {
              finish_quit(*call.app);
              return base::Json(nullptr);
            }));
}

}  // namespace host
