// The build settings of a release build link to no development address.
import { describe, expect, it } from 'vitest';
import { readBuildSettings, type BuildEnv } from './build-settings';

const RELEASE: BuildEnv = {
  TOLVEK_RELEASE_BUILD: '1',
  TOLVEK_SERVICE_URL: 'https://api.tolvek.example',
  TOLVEK_TERMS_URL: 'https://tolvek.example/terms',
};

describe('readBuildSettings', () => {
  it('links the terms to the stand-in in a development build, and to the given page in a release', () => {
    expect(readBuildSettings({}).termsUrl).toBe('http://localhost:8787/terms');
    expect(readBuildSettings(RELEASE).termsUrl).toBe('https://tolvek.example/terms');
  });

  it.each([
    ['TOLVEK_TERMS_URL', undefined, 'http://localhost:8787/terms'],
    ['TOLVEK_TERMS_URL', 'http://tolvek.example/terms', 'http://tolvek.example/terms'],
    ['TOLVEK_HELP_GUIDE_URL', 'http://help.tolvek.example', 'http://help.tolvek.example'],
    ['TOLVEK_MCP_SERVER_URL', 'http://localhost:3000/mcp', 'http://localhost:3000/mcp'],
    ['TOLVEK_TODOIST_AUTHORIZE_URL', 'not an address', 'not an address'],
  ])('fails a release build whose %s is not https', (name, value, shown) => {
    expect(() => readBuildSettings({ ...RELEASE, [name]: value })).toThrow(
      `${name} is not an https address, as a release build needs: ${shown}`,
    );
  });
});
