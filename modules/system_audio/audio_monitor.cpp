#include "modules/system_audio/audio_monitor.h"

#include "modules/system_audio/sa_log.h"

namespace system_audio {

const std::array<std::string_view, 21> WHITELISTED_APPS = {"us.zoom.xos",
                                                           "com.google.Chrome",
                                                           "com.microsoft.edgemac",
                                                           "com.microsoft.teams",
                                                           "com.microsoft.teams2",
                                                           "com.cisco.webexmeetingsapp",
                                                           "com.apple.FaceTime",
                                                           "net.whatsapp.WhatsApp",
                                                           "com.facebook.Messenger",
                                                           "com.tinyspeck.slackmacgap",
                                                           "com.hnc.Discord",
                                                           "com.skype.skype",
                                                           "com.apple.Safari",
                                                           "org.mozilla.firefox",
                                                           "com.brave.Browser",
                                                           "company.thebrowser.Browser",
                                                           "com.operasoftware.Opera",
                                                           "com.vivaldi.Vivaldi",
                                                           "org.chromium.Chromium",
                                                           "com.duckduckgo.macos.browser",
                                                           "com.quarnel.quarnelweb"};

AudioMonitor& AudioMonitor::shared() {
  static auto* instance = new AudioMonitor();  // never destroyed, like the module's other objects
  return *instance;
}

bool AudioMonitor::startMonitoring(Detection) {
  log("[AudioMonitor] Monitoring disabled to avoid screen recording permission");
  return false;
}

// Nothing ever starts, so there is never a stream to stop.
void AudioMonitor::stopMonitoring() {}

}  // namespace system_audio
