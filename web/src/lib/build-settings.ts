// The interface's build-time settings. Every value comes from the environment or web/.env
// when the interface is built (see web/.env.example); without them the build talks to the
// local stand-in services on port 8787. This reads only the variables it is handed, so the
// page (import.meta.env) and the build's own plugins read the same settings the same way.

/** The build's variables: import.meta.env in the page, Vite's resolved env in the build. */
export type BuildEnv = Readonly<Record<string, unknown>>;

const standin = 'http://localhost:8787';
// Forty hexadecimal digits, as the speech service's keys are; the stand-in takes only this.
const STANDIN_SPEECH_KEY = '00000000000000000000000000000000005ba9d1';

// An unset setting takes the stand-in default; a set one, even empty, is taken as given
// (an empty analytics key turns analytics off, an empty emulator address means none).
function setting(value: unknown, fallback: string): string {
  return typeof value === 'string' ? value.trim() : fallback;
}

/** Flag defaults as JSON ({"flag": true}); a malformed value is a build mistake worth hearing about. */
export function parseFlagDefaults(text: unknown): Record<string, boolean> {
  if (typeof text !== 'string' || !text.trim()) return {};
  const parsed: unknown = JSON.parse(text);
  if (typeof parsed !== 'object' || parsed === null || Array.isArray(parsed)) {
    throw new Error('TOLVEK_FLAG_DEFAULTS must be a JSON object of flag names to true or false');
  }
  return Object.fromEntries(Object.entries(parsed).map(([flag, value]) => [flag, value === true]));
}

/** The origins a service text's images may load from: the service's own and its storage's. */
function imageOrigins(serviceUrl: string, storageOrigins: string): string[] {
  const origins = [serviceUrl, ...storageOrigins.split(/\s+/)];
  return origins.flatMap((origin) => {
    try {
      return origin ? [new URL(origin).origin] : [];
    } catch {
      throw new Error(`TOLVEK_STORAGE_ORIGINS holds an address that does not parse: ${origin}`);
    }
  });
}

/** A release build: TOLVEK_RELEASE_BUILD set to 1 or true. */
function isRelease(value: unknown): boolean {
  return typeof value === 'string' && ['1', 'true'].includes(value.trim().toLowerCase());
}

/**
 * A page the app opens in the browser. A release build opens only https pages, so that it
 * never sends its users to a development address (the stand-in's, for one left unset).
 */
function linkSetting(env: BuildEnv, name: string, fallback: string, release: boolean): string {
  const address = setting(env[name], fallback);
  let protocol = '';
  try {
    protocol = new URL(address).protocol;
  } catch {
    // refused below
  }
  if (release && protocol !== 'https:') {
    throw new Error(`${name} is not an https address, as a release build needs: ${address}`);
  }
  return address;
}

export function readBuildSettings(env: BuildEnv) {
  const release = isRelease(env.TOLVEK_RELEASE_BUILD);
  const serviceUrl = setting(env.TOLVEK_SERVICE_URL, standin).replace(/\/+$/, '');
  const link = (name: string, fallback: string) => linkSetting(env, name, fallback, release);
  // The task-manager services' authorisation pages; unset, the service's own pages, whose
  // address the origins of a release build already hold to https.
  const authorizePage = (provider: string) => {
    const name = `TOLVEK_${provider.toUpperCase()}_AUTHORIZE_URL`;
    const servicePage = `${serviceUrl}/oauth/${provider}/authorize`;
    return env[name] === undefined ? servicePage : link(name, servicePage);
  };

  return {
    /**
     * A release build reaches its services over https and wss only, and leaves out what
     * serves development alone (the identity emulator) unless it is named.
     */
    release,
    /** The service API's origin, without a trailing "/". */
    serviceUrl,
    /**
     * Where images in the service's Markdown (summaries, shared pages, chat answers) may come
     * from; any other image shows as a link, so a crafted text cannot make the app connect to
     * an address of someone else's choosing.
     */
    imageOrigins: imageOrigins(serviceUrl, setting(env.TOLVEK_STORAGE_ORIGINS, '')),
    speechUrl: setting(env.TOLVEK_SPEECH_URL, 'ws://localhost:8787'),
    identity: {
      apiKey: setting(env.TOLVEK_IDENTITY_API_KEY, 'standin-identity-key'),
      authDomain: setting(env.TOLVEK_IDENTITY_AUTH_DOMAIN, 'localhost'),
      projectId: setting(env.TOLVEK_IDENTITY_PROJECT_ID, 'tolvek-standin'),
      storageBucket: setting(env.TOLVEK_IDENTITY_STORAGE_BUCKET, 'tolvek-standin.appspot.com'),
      messagingSenderId: setting(env.TOLVEK_IDENTITY_MESSAGING_SENDER_ID, '000000000000'),
      appId: setting(env.TOLVEK_IDENTITY_APP_ID, '1:000000000000:web:standin'),
      measurementId: setting(env.TOLVEK_IDENTITY_MEASUREMENT_ID, 'G-STANDIN'),
      /** Where the identity provider's client is pointed instead of the real provider; empty for none. */
      emulatorUrl: setting(env.TOLVEK_IDENTITY_EMULATOR_URL, release ? '' : standin),
    },
    analytics: {
      /** An empty key leaves analytics off. */
      key: setting(env.TOLVEK_ANALYTICS_KEY, 'phc_standin'),
      host: setting(env.TOLVEK_ANALYTICS_HOST, `${standin}/ingest`),
    },
    /** The service's terms page, opened from the sign-in page. */
    termsUrl: link('TOLVEK_TERMS_URL', `${standin}/terms`),
    /**
     * Speech-service keys handed to the recording controller, by service id. Unset, a dummy
     * key that only the stand-in accepts.
     */
    speechKeys: {
      deepgram: setting(env.TOLVEK_DEEPGRAM_KEY, STANDIN_SPEECH_KEY),
    } as Partial<Record<string, string>>,
    flagDefaults: {
      'desktop-team-management': false,
      ...parseFlagDefaults(env.TOLVEK_FLAG_DEFAULTS),
    } as Record<string, boolean>,
    /** Where the help menu and the settings send the user for help, feedback and the legal texts. */
    support: {
      helpGuide: link('TOLVEK_HELP_GUIDE_URL', 'https://help.tolvek.com'),
      supportEmail: setting(env.TOLVEK_SUPPORT_EMAIL, 'support@tolvek.com'),
      community: link('TOLVEK_COMMUNITY_URL', 'https://tolvek.com/community/invite/tlvkcmmnty'),
      slackCommunity: link(
        'TOLVEK_SLACK_COMMUNITY_URL',
        'https://tolvek.com/community/chat/invite/zt-tolvek-community-workspace-00001',
      ),
      feedback: link('TOLVEK_FEEDBACK_URL', 'https://feedback.tolvek.com'),
      productPage: link('TOLVEK_PRODUCT_PAGE_URL', 'https://tolvek.com'),
      privacyPolicyWeb: link('TOLVEK_PRIVACY_POLICY_URL', 'https://tolvek.com/privacy'),
      termsOfUseWeb: link('TOLVEK_TERMS_OF_USE_URL', 'https://tolvek.com/terms'),
      apiDocs: link('TOLVEK_API_DOCS_URL', 'https://docs.tolvek.com/api'),
    },
    /** Small site icons beside web sources in chat answers: the site's host name is appended. */
    siteIconUrl: setting(
      env.TOLVEK_SITE_ICON_URL,
      'https://www.google.com/s2/favicons?sz=64&domain=',
    ),
    /** Where the assistant's MCP server answers; outside AI tools are pointed at it. */
    mcpServerUrl: link('TOLVEK_MCP_SERVER_URL', 'https://mcp.tolvek.com/mcp'),
    /** Where the user authorises each task-manager service to receive tasks. */
    integrationAuthorizeUrls: {
      todoist: authorizePage('todoist'),
      ticktick: authorizePage('ticktick'),
      clickup: authorizePage('clickup'),
      linear: authorizePage('linear'),
    },
  } as const;
}

export type BuildSettings = ReturnType<typeof readBuildSettings>;
