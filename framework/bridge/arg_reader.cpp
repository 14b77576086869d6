#include "framework/bridge/arg_reader.h"

namespace fw {

std::string describe_json_value(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return std::string("boolean `") + (value.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "integer `" + dump_json(value) + "`";
    case Json::value_t::number_float:
      return "floating point `" + dump_json(value) + "`";
    case Json::value_t::string:
      return "string " + dump_json(value);
    case Json::value_t::array:
      return "sequence";
    case Json::value_t::object:
      return "map";
    default:
      return "value";
  }
}

}  // namespace fw
