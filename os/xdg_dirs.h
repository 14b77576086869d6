// The user's folders as the XDG base-directory and user-dirs rules name them.
// Everything reads the environment at call time, so tests can point HOME and
// the XDG variables at temporary folders.
#pragma once

#include <optional>
#include <string>

namespace os {

std::optional<std::string> home_dir();     // $HOME
std::optional<std::string> data_home();    // $XDG_DATA_HOME, else $HOME/.local/share
std::optional<std::string> cache_home();   // $XDG_CACHE_HOME, else $HOME/.cache
std::optional<std::string> config_home();  // $XDG_CONFIG_HOME, else $HOME/.config
std::optional<std::string> runtime_dir();  // $XDG_RUNTIME_DIR
// XDG_DESKTOP_DIR and friends from $XDG_CONFIG_HOME/user-dirs.dirs, else $HOME/<Name>.
std::optional<std::string> user_dir(const std::string& key, const std::string& fallback_name);
inline std::optional<std::string> desktop_dir() { return user_dir("XDG_DESKTOP_DIR", "Desktop"); }
inline std::optional<std::string> documents_dir() { return user_dir("XDG_DOCUMENTS_DIR", "Documents"); }
inline std::optional<std::string> download_dir() { return user_dir("XDG_DOWNLOAD_DIR", "Downloads"); }
inline std::optional<std::string> music_dir() { return user_dir("XDG_MUSIC_DIR", "Music"); }
inline std::optional<std::string> pictures_dir() { return user_dir("XDG_PICTURES_DIR", "Pictures"); }
inline std::optional<std::string> videos_dir() { return user_dir("XDG_VIDEOS_DIR", "Videos"); }
inline std::optional<std::string> public_dir() { return user_dir("XDG_PUBLICSHARE_DIR", "Public"); }
inline std::optional<std::string> templates_dir() { return user_dir("XDG_TEMPLATES_DIR", "Templates"); }
std::string temp_dir();  // $TMPDIR when absolute, else /tmp

}  // namespace os
