import { describe, expect, it } from 'vitest';
import { contentOriginsFile } from '../../build-tools/content-origins-file';
import { readBuildSettings, type BuildEnv } from './build-settings';
import { CONTENT_ORIGINS_FILE, contentOrigins } from './content-origins';

const originsOf = (env: BuildEnv) => contentOrigins(readBuildSettings(env));

// What a release build is given: every service on its own https origin, no emulator.
const RELEASE: BuildEnv = {
  TOLVEK_SERVICE_URL: 'https://api.tolvek.example/',
  TOLVEK_SPEECH_URL: 'wss://speech.example.net/v1/listen',
  TOLVEK_IDENTITY_EMULATOR_URL: '',
  TOLVEK_ANALYTICS_KEY: 'phc_live',
  TOLVEK_ANALYTICS_HOST: 'https://eu.analytics.example/ingest',
  TOLVEK_STORAGE_ORIGINS:
    'https://tolvek-recordings.s3.amazonaws.com https://cdn.tolvek.example/files',
  TOLVEK_SITE_ICON_URL: 'https://icons.example.org/favicon?domain=',
};

// A bare origin, as the host accepts it: no path, query, quote, semicolon or space.
const BARE_ORIGIN = /^(https?|wss?):\/\/(\*\.)?[a-z0-9.-]+(:\d+)?$/;

describe('contentOrigins', () => {
  it.each([
    {
      name: 'the stand-in defaults',
      env: {},
      connect: [
        'http://localhost:8787',
        'ws://localhost:8787',
        'https://securetoken.googleapis.com',
      ],
      images: [
        'http://localhost:8787',
        'https://www.google.com',
        'https://*.googleusercontent.com',
      ],
    },
    {
      name: 'a release build',
      env: RELEASE,
      connect: [
        'https://api.tolvek.example',
        'wss://speech.example.net',
        'https://eu.analytics.example',
        'https://identitytoolkit.googleapis.com',
        'https://firestore.googleapis.com',
      ],
      images: [
        'https://api.tolvek.example',
        'https://tolvek-recordings.s3.amazonaws.com',
        'https://cdn.tolvek.example',
        'https://icons.example.org',
      ],
    },
  ])('holds every origin $name reaches, each once and bare', ({ env, connect, images }) => {
    const origins = originsOf(env);
    expect(origins.connect).toEqual(expect.arrayContaining(connect));
    expect(origins.images).toEqual(expect.arrayContaining(images));
    for (const list of [origins.connect, origins.images]) {
      expect(new Set(list).size).toBe(list.length);
      for (const origin of list) expect(origin).toMatch(BARE_ORIGIN);
    }
  });

  it('leaves out what a build does not reach: analytics without a key, an unset emulator', () => {
    const { connect } = originsOf({ ...RELEASE, TOLVEK_ANALYTICS_KEY: '' });
    expect(connect).not.toContain('https://eu.analytics.example');
    expect(connect.some((origin) => origin.includes('localhost'))).toBe(false);
  });

  it('keeps a setting to its origin, so it cannot add policy text, and refuses one with none', () => {
    const crafted = originsOf({
      ...RELEASE,
      TOLVEK_ANALYTICS_HOST: "https://eu.analytics.example/x'; script-src 'unsafe-eval' *",
    });
    expect(crafted.connect).toContain('https://eu.analytics.example');
    for (const origin of crafted.connect) expect(origin).toMatch(BARE_ORIGIN);

    expect(() => originsOf({ ...RELEASE, TOLVEK_ANALYTICS_HOST: 'javascript:alert(1)' })).toThrow(
      /TOLVEK_ANALYTICS_HOST/,
    );
    expect(() => originsOf({ ...RELEASE, TOLVEK_SPEECH_URL: 'not an address' })).toThrow(
      /TOLVEK_SPEECH_URL/,
    );
  });
});

describe('contentOriginsFile', () => {
  it('writes the origins of the settings the build resolved into the built assets', () => {
    const plugin = contentOriginsFile();
    const emitted: { fileName?: string; source?: unknown }[] = [];
    const call = (hook: unknown, context: object, ...args: unknown[]) =>
      (hook as (...args: unknown[]) => void).call(context, ...args);
    call(plugin.configResolved, {}, { env: RELEASE });
    call(plugin.generateBundle, { emitFile: (file: object) => emitted.push(file) });

    expect(emitted).toHaveLength(1);
    expect(emitted[0]?.fileName).toBe(CONTENT_ORIGINS_FILE);
    expect(JSON.parse(String(emitted[0]?.source))).toEqual(originsOf(RELEASE));
  });
});
