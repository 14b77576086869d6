#include "framework/plugins/window/window_plugin.h"

#include "framework/app/app.h"
#include "framework/bridge/typed_command.h"

namespace fw {
namespace {

struct WindowArgs {
  std::optional<std::string> label;  // the calling window when absent
  bool value = false;                // set_fullscreen
  double width = 0, height = 0;      // set_size
};

WindowArgs read_label(ArgReader& args) { return WindowArgs{args.optional<std::string>("label")}; }

base::Result<base::Json> done(const base::Result<void>& status) {
  if (!status) return base::Error{status.error()};
  return base::Json(nullptr);
}

template <typename T>
base::Result<base::Json> value(const base::Result<T>& result) {
  if (!result) return base::Error{result.error()};
  return base::Json(result.value());
}

class WindowPlugin final : public Plugin {
 public:
  std::string name() const override { return "window"; }

  void register_commands(CommandTable& table) override {
    // Every body touches the toolkit, so all run at once on the main thread.
    auto add = [&](const char* command, auto reader, auto body) {
      table.add(std::string("plugin:window|") + command, CommandKind::Immediate,
                typed_command<WindowArgs>(reader, [this, body](const WindowArgs& args, const CallInfo& call) {
                  return body(app_->backend(), args.label.value_or(call.window_label), args);
                }));
    };
    using B = Backend;
    using L = const std::string&;
    using A = const WindowArgs&;
    add("show", read_label, [](B& b, L l, A) { return done(b.show(l)); });
    add("hide", read_label, [](B& b, L l, A) { return done(b.hide(l)); });
    add("close", read_label, [](B& b, L l, A) { return done(b.request_close_window(l)); });
    add("minimize", read_label, [](B& b, L l, A) { return done(b.minimize(l)); });
    add("maximize", read_label, [](B& b, L l, A) { return done(b.maximize(l)); });
    add("unmaximize", read_label, [](B& b, L l, A) { return done(b.unmaximize(l)); });
    add("internal_toggle_maximize", read_label, [](B& b, L l, A) -> base::Result<base::Json> {
      auto maximized = b.is_maximized(l);
      if (!maximized) return base::Error{maximized.error()};
      return done(*maximized ? b.unmaximize(l) : b.maximize(l));
    });
    add("set_focus", read_label, [](B& b, L l, A) { return done(b.focus(l)); });
    add("start_dragging", read_label, [](B& b, L l, A) { return done(b.start_dragging(l)); });
    add("is_maximized", read_label, [](B& b, L l, A) { return value(b.is_maximized(l)); });
    add("is_minimized", read_label, [](B& b, L l, A) { return value(b.is_minimized(l)); });
    add("is_fullscreen", read_label, [](B& b, L l, A) { return value(b.is_fullscreen(l)); });
    add("is_visible", read_label, [](B& b, L l, A) { return value(b.is_visible(l)); });
    add("is_focused", read_label, [](B& b, L l, A) { return value(b.is_focused(l)); });
    add(
        "set_fullscreen",
        [](ArgReader& args) {
          auto read = read_label(args);
          read.value = args.required<bool>("value");
          return read;
        },
        [](B& b, L l, A a) { return done(b.set_fullscreen(l, a.value)); });
    add("inner_size", read_label, [](B& b, L l, A) -> base::Result<base::Json> {
      auto size = b.inner_size(l);
      if (!size) return base::Error{size.error()};
      return base::Json{{"width", size->width}, {"height", size->height}};
    });
    // In the space the pointer is reported in: physical pixels from the
    // primary monitor's top-left corner.
    add("outer_position", read_label, [](B& b, L l, A) -> base::Result<base::Json> {
      auto frame = b.outer_frame(l);
      if (!frame) return base::Error{frame.error()};
      auto primary = b.primary_monitor();
      if (!primary) return base::Error{primary.error()};
      return base::Json{{"x", frame->x * primary->scale - primary->x}, {"y", frame->y * primary->scale - primary->y}};
    });
    // One scale for the whole desktop: the toolkit scales every monitor alike.
    add("scale_factor", read_label, [](B& b, L, A) -> base::Result<base::Json> {
      auto primary = b.primary_monitor();
      if (!primary) return base::Error{primary.error()};
      return base::Json(primary->scale);
    });
    add(
        "set_size",
        [](ArgReader& args) {
          auto read = read_label(args);
          read.width = args.required<double>("width");
          read.height = args.required<double>("height");
          return read;
        },
        [](B& b, L l, A a) {
          return done(b.set_size(l, Size{a.width, a.height}));
        });
  }

  base::Result<void> init(App& app) override {
    app_ = &app;
    return {};
  }

  void on_window_event(App& app, const WindowEvent& event) override {
    auto position = [&] { return base::Json{{"x", event.x}, {"y", event.y}}; };
    switch (event.kind) {
      case WindowEventKind::Resized:
        app.emit_to(event.label, "window://resized", base::Json{{"width", event.width}, {"height", event.height}});
        break;
      case WindowEventKind::Focused:
        app.emit_to(event.label, "window://focus");
        break;
      case WindowEventKind::Unfocused:
        app.emit_to(event.label, "window://blur");
        break;
      case WindowEventKind::DragEnter:
        app.emit_to(event.label, "window://drag-enter", base::Json{{"position", position()}});
        break;
      case WindowEventKind::DragOver:
        app.emit_to(event.label, "window://drag-over", base::Json{{"position", position()}});
        break;
      case WindowEventKind::DragLeave:
        app.emit_to(event.label, "window://drag-leave");
        break;
      case WindowEventKind::DragDrop:
        app.emit_to(event.label, "window://drag-drop", base::Json{{"paths", event.paths}, {"position", position()}});
        break;
      default:
        break;
    }
  }

 private:
  App* app_ = nullptr;
};

}  // namespace

std::unique_ptr<Plugin> make_window_plugin() { return std::make_unique<WindowPlugin>(); }

}  // namespace fw
