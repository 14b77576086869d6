// The interface's settings: the build-time ones (see build-settings.ts and web/.env.example)
// and the application's version.
import { readBuildSettings } from './build-settings';

export const config = {
  ...readBuildSettings(import.meta.env),
  appVersion: __APP_VERSION__,
} as const;
