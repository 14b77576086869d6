// Runs the real application against stand-ins, for end-to-end tests: the
// environment variable TOLVEK_OS_SIM holds a JSON object with one section
// per service to replace; services without a section stay the system's.
//
//   "permissions": {"microphone": "granted" | "denied" | "notdetermined" | "restricted",
//                   "microphonePrompt": answer, "screenContent": answer,
//                   "screenCaptureRequest": bool, "accessibility": bool}
//       answer: true | false | null (never) | {"answer": true | false | null, "delayMs": n}
//   "loginItem":   {"status": 0-3, "statusAfterRegister": 0-3, "registerError": n, "unregisterError": n}
//   "settings":    {"error": "text"}   (without "error" every panel opens)
//   "desktop":     {"apps": [{"bundleId": "us.zoom.xos" | null, "name": "zoom.us", "active": bool,
//                             "hidden": bool, "windows": ["Zoom Meeting", ...]}, ...],
//                   "tabs": {"<browser bundleId>": [["<url>", "<title>"], ...]}}
//       the running applications (launch order) and their windows (front to back), for meeting detection
//
// Unknown keys are errors, so that a misspelt script cannot pass unnoticed.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace os::sim {

// Nothing when the script was installed (or there is none), else what is wrong with it.
std::optional<std::string> install_from_environment();
std::optional<std::string> install_script(const nlohmann::json& script);

}  // namespace os::sim
