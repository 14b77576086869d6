// A command's reply as one comparable text: the JSON as the host wrote it
// (key order included), or "error: " and the error text.
#pragma once

#include <string>

#include "base/json.h"
#include "base/result.h"

namespace testing_support {

inline std::string reply_text(const base::Result<base::Json>& reply) {
  return reply ? base::dump_json(reply.value()) : "error: " + reply.error();
}

}  // namespace testing_support
