/// <reference types="vite/client" />
/// <reference types="wicg-file-system-access" />

// Build-time settings, read from the environment or web/.env when the interface is built.
interface ImportMetaEnv {
  readonly TOLVEK_SERVICE_URL?: string;
  readonly TOLVEK_SPEECH_URL?: string;
  readonly TOLVEK_IDENTITY_API_KEY?: string;
  readonly TOLVEK_IDENTITY_AUTH_DOMAIN?: string;
  readonly TOLVEK_IDENTITY_PROJECT_ID?: string;
  readonly TOLVEK_IDENTITY_STORAGE_BUCKET?: string;
  readonly TOLVEK_IDENTITY_MESSAGING_SENDER_ID?: string;
  readonly TOLVEK_IDENTITY_APP_ID?: string;
  readonly TOLVEK_IDENTITY_MEASUREMENT_ID?: string;
  readonly TOLVEK_IDENTITY_EMULATOR_URL?: string;
  readonly TOLVEK_ANALYTICS_KEY?: string;
  readonly TOLVEK_ANALYTICS_HOST?: string;
  readonly TOLVEK_TERMS_URL?: string;
  readonly TOLVEK_DEEPGRAM_KEY?: string;
  readonly TOLVEK_FLAG_DEFAULTS?: string;
  readonly TOLVEK_HELP_GUIDE_URL?: string;
  readonly TOLVEK_SUPPORT_EMAIL?: string;
  readonly TOLVEK_COMMUNITY_URL?: string;
  readonly TOLVEK_SLACK_COMMUNITY_URL?: string;
  readonly TOLVEK_FEEDBACK_URL?: string;
  readonly TOLVEK_PRODUCT_PAGE_URL?: string;
  readonly TOLVEK_PRIVACY_POLICY_URL?: string;
  readonly TOLVEK_TERMS_OF_USE_URL?: string;
  readonly TOLVEK_API_DOCS_URL?: string;
  readonly TOLVEK_SITE_ICON_URL?: string;
  readonly TOLVEK_STORAGE_ORIGINS?: string;
  readonly TOLVEK_MCP_SERVER_URL?: string;
  readonly TOLVEK_TODOIST_AUTHORIZE_URL?: string;
  readonly TOLVEK_TICKTICK_AUTHORIZE_URL?: string;
  readonly TOLVEK_CLICKUP_AUTHORIZE_URL?: string;
  readonly TOLVEK_LINEAR_AUTHORIZE_URL?: string;
}

interface ImportMeta {
  readonly env: ImportMetaEnv;
}

/** The application's version, from package.json. */
declare const __APP_VERSION__: string;
