// Writes the origins the page reaches (from the same build settings the page reads) into the
// built assets, where the desktop host reads them to build its content security policy.
import type { Plugin } from 'vite';
import { readBuildSettings } from '../src/lib/build-settings.ts';
import { CONTENT_ORIGINS_FILE, contentOrigins } from '../src/lib/content-origins.ts';

export function contentOriginsFile(): Plugin {
  let env: Record<string, unknown> = {};
  return {
    name: 'tolvek-content-origins',
    apply: 'build',
    configResolved(resolved) {
      env = resolved.env;
    },
    generateBundle() {
      const origins = contentOrigins(readBuildSettings(env));
      this.emitFile({
        type: 'asset',
        fileName: CONTENT_ORIGINS_FILE,
        source: `${JSON.stringify(origins, null, 2)}\n`,
      });
    },
  };
}
