// One command call as it reaches the host: who called, what, and how to answer.
#pragma once

#include <functional>
#include <string>

#include "base/json.h"
#include "base/result.h"
#include "framework/bridge/acl.h"
#include "framework/bridge/origin.h"

namespace fw {

class App;

// Answers a call. Called exactly once, from any thread; the bridge moves the
// answer to the main thread before it touches the web view.
using Reply = std::function<void(base::Result<base::Json>)>;

struct Invocation {
  std::string command;
  base::Json args;           // always an object
  std::string window_label;  // from the web view that sent the message
  Origin origin;             // from that web view's current URI
  Scopes scopes;             // plugin commands: what the ACL admitted
  App* app = nullptr;        // the application the call reached; set by the bridge
};

}  // namespace fw
