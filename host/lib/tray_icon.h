// The tray takes its image from a file: the app's built-in icon, written to
// the application's cache folder.
#pragma once

#include <string>

namespace host {

// The file's path, written when missing or different; empty when there is no
// cache folder to write it to (the tray then shows no image).
std::string tray_icon_file(const std::string& identifier);

}  // namespace host
