#include "framework/app/bridge_script.h"

#include "base/json.h"

namespace fw {

std::string bridge_script_template(const PageBridge& names) {
  std::string script = R"JS((function () {
  "use strict";
  var name = @GLOBAL@;
  var handlers = window.webkit && window.webkit.messageHandlers;
  if (window[name] || !handlers || !handlers[@HANDLER@]) return;
  var handler = handlers[@HANDLER@];
  var token = @TOKEN@;
  var listeners = new Map();
  function post(cmd, args) {
    return handler.postMessage(JSON.stringify({ t: token, cmd: cmd, args: args || {} })).then(function (text) {
      return text === undefined || text === null || text === "" ? null : JSON.parse(text);
    }, function (error) {
      throw typeof error === "string" ? error : (error && error.message) || String(error);
    });
  }
  function listen(event, callback) {
    var set = listeners.get(event);
    var first = !set;
    if (first) { set = new Set(); listeners.set(event, set); }
    var entry = { callback: callback };
    set.add(entry);
    var registered = first ? post("plugin:event|listen", { event: event }) : Promise.resolve(null);
    return registered.then(function () {
      return function unlisten() {
        var current = listeners.get(event);
        if (!current || !current.delete(entry)) return Promise.resolve();
        if (current.size > 0) return Promise.resolve();
        listeners.delete(event);
        return post("plugin:event|unlisten", { event: event }).then(function () {});
      };
    });
  }
  function dispatch(event, payload) {
    var set = listeners.get(event);
    if (!set) return;
    Array.from(set).forEach(function (entry) {
      try { entry.callback(payload); } catch (error) { console.error("[Bridge] listener of " + event + " failed:", error); }
    });
  }
  Object.defineProperty(window, name, {
    value: Object.freeze({
      metadata: Object.freeze({ windowLabel: @LABEL@ }),
      invoke: post,
      listen: listen,
      emit: function (event, payload) { return post("plugin:event|emit", { event: event, payload: payload === undefined ? null : payload }).then(function () {}); },
      emitTo: function (label, event, payload) { return post("plugin:event|emit_to", { target: label, event: event, payload: payload === undefined ? null : payload }).then(function () {}); },
      ready: function () { post("__ready__", {}); },
      __dispatch: dispatch
    }),
    writable: false,
    configurable: false
  });
})();)JS";
  // The names are JSON string literals in the script, so no name can end it.
  for (const auto& [marker, value] : {std::pair{"@GLOBAL@", names.global}, std::pair{"@HANDLER@", names.handler}}) {
    const std::string literal = base::dump_json(base::Json(value));
    for (auto at = script.find(marker); at != std::string::npos; at = script.find(marker, at + literal.size()))
      script.replace(at, std::string_view(marker).size(), literal);
  }
  return script;
}

}  // namespace fw
