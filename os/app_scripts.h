// Runs an automation script inside another application (the way a browser is
// asked for its tabs) and answers its text result.
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace os {

struct ScriptOutcome {
  enum class Kind {
    Text,          // the script ran and answered text
    NoText,        // the script ran and answered something that is not text
    CompileError,  // the script could not be prepared
    RunError,      // the script failed, was refused, or ran past its time limit
  };
  Kind kind = Kind::NoText;
  std::string text;   // Kind::Text
  std::string error;  // Kind::RunError: what went wrong, in words
};

class AppScripts {
 public:
  virtual ~AppScripts() = default;
  // Runs source against the application with this bundle identifier. A script
  // still running after time_limit is abandoned and answers RunError.
  virtual ScriptOutcome run(const std::string& bundle_id, const std::string& source,
                            std::chrono::milliseconds time_limit) = 0;
};

// The process's runner: the system's unless a stand-in is installed. Linux
// has no inter-application scripting of this kind: there every run answers
// RunError at once.
std::shared_ptr<AppScripts> app_scripts();
// nullptr goes back to the system's runner.
void use_app_scripts(std::shared_ptr<AppScripts> scripts);
// A reference that reaches whichever runner is installed at each call.
AppScripts& system_app_scripts();

}  // namespace os
