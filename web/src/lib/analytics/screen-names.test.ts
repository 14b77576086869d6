import { describe, expect, it } from 'vitest';
import { screenName } from './screen-names';

describe('screen names', () => {
  it.each([
    ['/login', 'login'],
    ['/app', 'home'],
    ['/app/ask', 'ask_tolvek'],
    ['/app/settings/api-keys', 'settings_api_keys'],
    ['/app/recordings/abc', 'recording_detail'],
    ['/app/settings/speakers', 'app_settings_speakers'],
    ['/app/ask/c/s1', 'app_ask_c_s1'],
    ['/', 'unknown'],
  ])('%s → %s', (path, name) => {
    expect(screenName(path)).toBe(name);
  });
});
