// The deep-link plugin: knows the app's URL schemes, answers the link the
// app was started with (`get_current`) and tells the pages of later links
// ("deep-link://new-url" with a list of URLs).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/app/plugin.h"

namespace fw {

class DeepLinkPlugin final : public Plugin {
 public:
  // args: the process's command line; a link of one of the schemes as its
  // first argument is the link the app was started with.
  DeepLinkPlugin(std::vector<std::string> schemes, const std::vector<std::string>& args);

  std::string name() const override { return "deep-link"; }
  void register_commands(CommandTable& table) override;

  // The link if text starts with one of the schemes followed by "://" (letter case as written).
  std::optional<std::string> match(const std::string& text) const;
  // Hands a link that arrived later to the pages' listeners.
  static void notify(App& app, const std::string& url);

 private:
  std::vector<std::string> schemes_;
  std::optional<std::string> current_;
};

}  // namespace fw
