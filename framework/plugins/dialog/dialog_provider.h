// The dialogs of the windowing system, as the dialog plugin needs them.
// Called on the main thread; each answers once, on the main thread, when
// the user has chosen.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fw {

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot; letter case ignored
};

enum class FileDialogKind { OpenFiles, OpenFolders, Save };

struct FileDialogOptions {
  FileDialogKind kind = FileDialogKind::OpenFiles;
  std::string title;
  std::vector<FileFilter> filters;
  std::optional<std::string> default_path;  // a folder to start in, or a file to suggest
  bool multiple = false;
};

enum class MessageKind { Info, Warning, Error };
enum class MessageButtons { Ok, OkCancel, YesNo };

struct MessageOptions {
  std::string title;
  std::string message;
  MessageKind kind = MessageKind::Info;
  MessageButtons buttons = MessageButtons::Ok;
  std::optional<std::string> accept_label, reject_label;  // the buttons' own words
};

class DialogProvider {
 public:
  virtual ~DialogProvider() = default;
  // parent: the toolkit's window the dialog belongs to (may be null).
  // done: the chosen paths, empty when the user cancelled.
  virtual void choose_files(void* parent, const FileDialogOptions& options,
                            std::function<void(std::vector<std::string>)> done) = 0;
  // done: whether the user accepted (OK, Yes).
  virtual void show_message(void* parent, const MessageOptions& options, std::function<void(bool)> done) = 0;
};

}  // namespace fw
