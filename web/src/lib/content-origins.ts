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

/** The origin of a setting's address; a setting that has none is a build mistake. */
function originOf(name: string, address: string): string {
  let origin = 'null';
  try {
    origin = new URL(address).origin;
  } catch {
    // reported below
  }
  if (origin === 'null') throw new Error(`${name} is not an http(s) or ws(s) address: ${address}`);
  return origin;
}

const unique = (origins: string[]) => [...new Set(origins)];

export function contentOrigins(settings: BuildSettings): ContentOrigins {
  const { identity, analytics } = settings;
  const connect = [
    originOf('TOLVEK_SERVICE_URL', settings.serviceUrl),
    originOf('TOLVEK_SPEECH_URL', settings.speechUrl),
    ...(identity.emulatorUrl
      ? [originOf('TOLVEK_IDENTITY_EMULATOR_URL', identity.emulatorUrl)]
      : []),
    ...IDENTITY_PROVIDER,
    // Analytics without a key is off and reaches nothing.
    ...(analytics.key ? [originOf('TOLVEK_ANALYTICS_HOST', analytics.host)] : []),
  ];
  const images = [
    ...settings.imageOrigins,
    originOf('TOLVEK_SITE_ICON_URL', settings.siteIconUrl),
    ...PICTURE_HOSTS,
  ];
  return { connect: unique(connect), images: unique(images) };
}
