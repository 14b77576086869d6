// A command's reply as one comparable text: the JSON as the host wrote it
// (key order included), or "error: " and the error text.
#pragma once

#include <string>

#include "framework/core/json.h"
#include "framework/core/result.h"

namespace testing_support {

inline std::string reply_text(const fw::Result<fw::Json>& reply) {
  return reply ? fw::dump_json(reply.value()) : "error: " + reply.error();
}

}  // namespace testing_support
