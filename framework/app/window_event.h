// What happens to a window, as the application's window-event handlers see it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace fw {

enum class WindowEventKind {
  CloseRequested,  // the user asked to close; a handler may prevent it
  Destroyed,
  Focused,
  Unfocused,
  Resized,
  Moved,
  FullscreenChanged,
  DragEnter,  // files dragged onto the window; position in x, y
  DragOver,
  DragLeave,
  DragDrop,  // files dropped on the window; paths in WindowEvent::paths, position in x, y
};

struct WindowEvent {
  std::string label;
  WindowEventKind kind;
  bool fullscreen = false;         // FullscreenChanged
  double width = 0, height = 0;    // Resized (logical)
  std::vector<std::string> paths;  // DragDrop
  double x = 0, y = 0;             // drag events: the pointer in the page (logical)
  // Set by a CloseRequested handler to keep the window open.
  std::shared_ptr<bool> prevent_close = std::make_shared<bool>(false);
};

enum class RunEventKind {
  Ready,          // the loop runs; setup is done
  ExitRequested,  // something inside the framework asked to exit; a handler may prevent it
  Reopen,         // the desktop asked to bring the application back
  QuitRequested,  // the user asked to quit; the handler ends the loop (App::exit) when it is ready
  Exit,
};

struct RunEvent {
  RunEventKind kind;
  int exit_code = 0;
  bool has_visible_windows = false;  // Reopen
  std::shared_ptr<bool> prevent_exit = std::make_shared<bool>(false);
};

}  // namespace fw
