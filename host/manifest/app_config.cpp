#include "host/manifest/app_config.h"

#include "framework/assets/asset_store.h"
#include "host/manifest/build_settings.h"
#include "host/manifest/content_policy.h"
#include "host/manifest/embedded_assets.h"
#include "host/manifest/permissions.h"

namespace host {

namespace {

// The policy for a build whose assets lack the page's file, or hold one that was refused.
ContentOrigins builtin_origins() {
  return builtin_content_origins({TOLVEK_SERVICE_URL, TOLVEK_SPEECH_URL, TOLVEK_ANALYTICS_URL,
                                  "https://" TOLVEK_STORAGE_BUCKET ".s3." TOLVEK_STORAGE_DOMAIN});
}

// Images from the service's own domains and its storage bucket, which the host's HTTP scope
// reaches too (a text from the service can hold such an image).
std::vector<std::string> service_image_origins() {
  return {"https://*." TOLVEK_SERVICE_DOMAIN, "https://" TOLVEK_STORAGE_BUCKET ".s3." TOLVEK_STORAGE_DOMAIN};
}

std::optional<std::string> page_origins_file() {
  auto bytes = fw::AssetStore(tolvek_embedded_assets()).get(kContentOriginsAsset);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace

std::string content_security_policy() {
  constexpr bool release = TOLVEK_RELEASE_BUILD;
  auto builtin = builtin_origins();
  // A wildcard of the page's file stands only for names under the service's domain or
  // under one the built-in origins name.
  auto own_domains = named_domains(builtin);
  own_domains.push_back(TOLVEK_SERVICE_DOMAIN);
  auto origins = page_origins(page_origins_file(), std::move(builtin), release, own_domains);
  auto service_images = service_image_origins();
  origins.images.insert(origins.images.end(), service_images.begin(), service_images.end());
  return content_security_policy(origins, release);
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
