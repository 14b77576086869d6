// The origins the page reaches on its own, by what it reaches them for. The build writes them
// into its assets (content-origins.json), and the desktop host lets its pages reach these and
// no others.
import type { BuildSettings } from './build-settings.ts';

export interface ContentOrigins {
  /** Where the page sends requests and opens sockets. */
  connect: string[];
  /** Where the page's images may come from. */
  images: string[];
}

export const CONTENT_ORIGINS_FILE = 'content-origins.json';

// The identity provider's client: its sign-in and token endpoints, and the document
// database the change feed reads.
const IDENTITY_PROVIDER = [
  'https://identitytoolkit.googleapis.com',
  'https://securetoken.googleapis.com',
  'https://firestore.googleapis.com',
];
// Profile pictures from the identity provider, and the image host the default site-icon
// service redirects to.
const PICTURE_HOSTS = ['https://*.googleusercontent.com', 'https://*.gstatic.com'];

const SECURE = new Set(['https:', 'wss:']);

/**
 * The origin of a setting's address; a setting that has none is a build mistake, and so is
 * a plain http or ws one in a release build: the desktop host refuses the whole file for it.
 */
function originOf(name: string, address: string, release: boolean): string {
  let url: URL | undefined;
  try {
    url = new URL(address);
  } catch {
    // reported below
  }
  if (!url || url.origin === 'null') {
    throw new Error(`${name} is not an http(s) or ws(s) address: ${address}`);
  }
  if (release && !SECURE.has(url.protocol)) {
    throw new Error(`${name} is not an https or wss address, as a release build needs: ${address}`);
  }
  return url.origin;
}

const unique = (origins: string[]) => [...new Set(origins)];

export function contentOrigins(settings: BuildSettings): ContentOrigins {
  const { identity, analytics, release } = settings;
  const origin = (name: string, address: string) => originOf(name, address, release);
  const connect = [
    origin('TOLVEK_SERVICE_URL', settings.serviceUrl),
    origin('TOLVEK_SPEECH_URL', settings.speechUrl),
    ...(identity.emulatorUrl ? [origin('TOLVEK_IDENTITY_EMULATOR_URL', identity.emulatorUrl)] : []),
    ...IDENTITY_PROVIDER,
    // Analytics without a key is off and reaches nothing.
    ...(analytics.key ? [origin('TOLVEK_ANALYTICS_HOST', analytics.host)] : []),
  ];
  const images = [
    ...settings.imageOrigins.map((address) => origin('TOLVEK_STORAGE_ORIGINS', address)),
    origin('TOLVEK_SITE_ICON_URL', settings.siteIconUrl),
    ...PICTURE_HOSTS,
  ];
  return { connect: unique(connect), images: unique(images) };
}
