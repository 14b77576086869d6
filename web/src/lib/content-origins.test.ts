import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { contentOriginsFile } from '../../build-tools/content-origins-file';
import { readBuildSettings, type BuildEnv } from './build-settings';
import { CONTENT_ORIGINS_FILE, contentOrigins } from './content-origins';

const originsOf = (env: BuildEnv) => contentOrigins(readBuildSettings(env));

// What a release build is given: every service on its own https origin, and the identity
// emulator left unset.
const RELEASE: BuildEnv = {
  TOLVEK_RELEASE_BUILD: '1',
  TOLVEK_SERVICE_URL: 'https://api.tolvek.example/',
  TOLVEK_SPEECH_URL: 'wss://speech.example.net/v1/listen',
  TOLVEK_ANALYTICS_KEY: 'phc_live',
  TOLVEK_ANALYTICS_HOST: 'https://eu.analytics.example/ingest',
  TOLVEK_STORAGE_ORIGINS:
    'https://tolvek-recordings.s3.amazonaws.com https://cdn.tolvek.example/files',
  TOLVEK_SITE_ICON_URL: 'https://icons.example.org/favicon?domain=',
  TOLVEK_TERMS_URL: 'https://tolvek.example/terms',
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
    // Outside a release build an unset emulator is the local stand-in's.
    const development = { ...RELEASE, TOLVEK_RELEASE_BUILD: undefined };
    expect(originsOf(development).connect).toContain('http://localhost:8787');
  });

  it.each([
    ['TOLVEK_SERVICE_URL', undefined],
    ['TOLVEK_SPEECH_URL', 'ws://speech.example.net/v1/listen'],
    ['TOLVEK_IDENTITY_EMULATOR_URL', 'http://localhost:9099'],
    ['TOLVEK_ANALYTICS_HOST', 'http://localhost:8787/ingest'],
    ['TOLVEK_STORAGE_ORIGINS', 'https://cdn.tolvek.example http://files.tolvek.example'],
    ['TOLVEK_SITE_ICON_URL', 'http://icons.example.org/favicon?domain='],
  ])('fails a release build whose %s is not https or wss', (name, value) => {
    const env = { ...RELEASE, [name]: value };
    expect(() => originsOf(env)).toThrow(new RegExp(`^${name} is not an https or wss address`));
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

// A release build of the services the desktop host is built for (their storage bucket,
// the default site icons). The host's tests read the file it writes from a fixture and
// check that a release host accepts it and that its built-in origins hold every one.
const SHIPPED_RELEASE: BuildEnv = {
  ...RELEASE,
  TOLVEK_STORAGE_ORIGINS: 'https://tolvek-recordings.s3.amazonaws.com',
  TOLVEK_SITE_ICON_URL: undefined,
};
const RELEASE_FILE_FIXTURE = resolve(
  import.meta.dirname,
  '../../../tests/fixtures/release-content-origins.json',
);

describe('contentOriginsFile', () => {
  it('writes the origins of the settings the build resolved into the built assets', () => {
    const plugin = contentOriginsFile();
    const emitted: { fileName?: string; source?: unknown }[] = [];
    const call = (hook: unknown, context: object, ...args: unknown[]) =>
      (hook as (...args: unknown[]) => void).call(context, ...args);
    call(plugin.configResolved, {}, { env: SHIPPED_RELEASE });
    call(plugin.generateBundle, { emitFile: (file: object) => emitted.push(file) });

    expect(emitted).toHaveLength(1);
    expect(emitted[0]?.fileName).toBe(CONTENT_ORIGINS_FILE);
    const written: unknown = JSON.parse(String(emitted[0]?.source));
    expect(written).toEqual(originsOf(SHIPPED_RELEASE));
    // A change to what a release build writes is checked against the host too: update the
    // fixture with it.
    expect(written).toEqual(JSON.parse(readFileSync(RELEASE_FILE_FIXTURE, 'utf8')));
  });
});
