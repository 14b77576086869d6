// An owner for a GObject kept beyond one scope (a member, a map's value): it holds
// one reference and drops it when it goes. Within one scope, g_autoptr says the same.
// Only for the layers that already run on GLib.
#pragma once

#include <glib-object.h>

#include <memory>

namespace base {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};

template <typename T>
using GObjectOwner = std::unique_ptr<T, GObjectUnref>;

}  // namespace base
