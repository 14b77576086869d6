#include "host/manifest/app_config.h"

#include "host/manifest/build_settings.h"
#include "host/manifest/embedded_assets.h"
#include "host/manifest/permissions.h"

namespace host {

std::string content_security_policy() {
  std::string connect = "'self' " TOLVEK_SERVICE_URL " " TOLVEK_SPEECH_URL;
  // The identity provider's sign-in and token endpoints, which the page calls itself.
  connect += " https://identitytoolkit.googleapis.com https://securetoken.googleapis.com";
  // The change feed: the document database behind the identity provider.
  connect += " https://firestore.googleapis.com";
  // Images: the service's own and its storage bucket's (a text from the service can hold
  // an image, and must not make the page fetch from anyone else), profile pictures from
  // the identity provider and site icons beside the assistant's web sources.
  std::string images =
      "'self' data: blob: " TOLVEK_SERVICE_URL " https://*." TOLVEK_SERVICE_DOMAIN " https://" TOLVEK_STORAGE_BUCKET
      ".s3." TOLVEK_STORAGE_DOMAIN " https://*.googleusercontent.com https://www.google.com https://*.gstatic.com";
#if !TOLVEK_RELEASE_BUILD
  // Debug and test builds talk to the local stand-in services.
  connect += " http://localhost:* ws://localhost:* http://127.0.0.1:* ws://127.0.0.1:*";
  images += " http://localhost:*";
#endif
  return "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src " + images +
         "; font-src 'self' data:; media-src 'self' data: blob:; worker-src 'self' blob:; connect-src " + connect +
         "; frame-src 'none'; object-src 'none'; base-uri 'none'; form-action 'none'";
}

fw::Config build_app_config() {
  fw::Config config;
  config.package = {
      "Tolvek", "0.3.33", kIdentifier, "tolvek-desktop-app", "Tolvek - Voice Recording & Transcription App", "you"};

  fw::WindowSpec main;
  main.label = "main";
  main.url = "index.html";
  main.title = "Tolvek";  // for the window manager; the page draws its own title bar
  main.width = 1186;
  main.height = 800;
  main.min_width = 1186;
  main.min_height = 800;
  main.center = false;
  main.resizable = true;
  main.decorations = true;
  main.custom_title_bar = true;  // the interface draws its own title bar
  main.visible = true;
  main.focus = true;
  main.transparent = false;
  main.always_on_top = false;
  main.visible_on_all_workspaces = false;
  main.skip_taskbar = false;
  main.maximized = false;
  main.fullscreen = false;
  main.drag_drop = true;
  config.windows.push_back(main);

  config.asset_scheme = kAssetScheme;
  config.assets = &tolvek_embedded_assets();
  config.content_security_policy = content_security_policy();
  config.page_bridge = {kPageGlobal, kMessageHandler};
#if !TOLVEK_RELEASE_BUILD
  config.dev_url = TOLVEK_DEV_URL;
#endif

  config.plugins = base::Json{
      {"updater", {{"endpoints", base::Json::array({TOLVEK_UPDATE_ENDPOINT})}, {"pubkey", TOLVEK_UPDATER_PUBKEY}}},
      {"deep-link", {{"desktop", {{"schemes", base::Json::array({kDeepLinkScheme})}}}}},
      {"sql", {{"preload", base::Json::array({kDatabaseUrl})}}},
  };
  config.acl = build_acl();
  return config;
}

}  // namespace host
