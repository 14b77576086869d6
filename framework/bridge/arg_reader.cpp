#include "framework/bridge/arg_reader.h"

namespace fw {

std::string describe_json_value(const base::Json& value) {
  switch (value.type()) {
    case base::Json::value_t::null:
      return "null";
    case base::Json::value_t::boolean:
      return std::string("boolean `") + (value.get<bool>() ? "true" : "false") + "`";
    case base::Json::value_t::number_integer:
    case base::Json::value_t::number_unsigned:
      return "integer `" + base::dump_json(value) + "`";
    case base::Json::value_t::number_float:
      return "floating point `" + base::dump_json(value) + "`";
    case base::Json::value_t::string:
      return "string " + base::dump_json(value);
    case base::Json::value_t::array:
      return "sequence";
    case base::Json::value_t::object:
      return "map";
    default:
      return "value";
  }
}

}  // namespace fw
