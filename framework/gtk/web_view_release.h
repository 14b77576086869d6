// What a closing window's web view must be helped to give back.
//
// WebKitGTK's GTK 3 web view keeps a text view of its own as an internal child
// (it reads the keyboard's editing bindings from it) and forgets it when the
// view is disposed without taking it out of the view, so each web view that
// goes leaves that text view, its buffer and its layout behind: about 20 KB a
// view, which a card shown at every meeting turns into growth without end.
// Main thread.
#pragma once

#include <webkit2/webkit2.h>

namespace fw::gtk {

// Takes the view's internal text view out of it, which finalises it. Only for
// a view on its way out: it reads no key bindings afterwards.
void release_internal_widgets(WebKitWebView* view);

}  // namespace fw::gtk
