// Text operations on POSIX paths with the rules the interface's own path
// library follows (the same answers in the page and in the host). They
// touch no file system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fw::posix_path {

std::string normalize(std::string_view path);  // "" -> "."; keeps one trailing "/"
std::string join(const std::vector<std::string>& parts);
// Right to left until a part is absolute, then from the working directory.
std::string resolve(const std::vector<std::string>& parts, const std::string& cwd);
std::string dirname(std::string_view path);
std::string basename(std::string_view path, std::string_view ext = {});
std::string extname(std::string_view path);
inline bool is_absolute(std::string_view path) { return !path.empty() && path[0] == '/'; }

}  // namespace fw::posix_path
