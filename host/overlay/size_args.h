// The width and height arguments of the resize commands (logical units).
#pragma once

#include "framework/bridge/arg_reader.h"

namespace host::overlay {

struct SizeArgs {
  double width = 0, height = 0;
};

inline SizeArgs read_size(fw::ArgReader& args) {
  return {args.required<double>("width"), args.required<double>("height")};
}

}  // namespace host::overlay
