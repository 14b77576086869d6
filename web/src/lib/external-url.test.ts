import { afterEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost } from '../platform/fake-host';

afterEach(() => {
  installHost(undefined);
  vi.restoreAllMocks();
});

const load = () => import('./external-url');

describe('normalizeUrl', () => {
  it.each([
    ['', ''],
    ['example.com', 'https://example.com'],
    ['  example.com/a  ', 'https://example.com/a'],
    ['http://example.com', 'http://example.com'],
    ['HTTPS://Example.com', 'HTTPS://Example.com'],
    ['mailto:ada@example.com', 'mailto:ada@example.com'],
    ['tel:+4512345678', 'tel:+4512345678'],
    ['#section-2', '#section-2'],
    ['ftp://example.com', 'https://ftp://example.com'],
  ])('%j → %j', async (input, output) => {
    installHost(undefined);
    expect((await load()).normalizeUrl(input)).toBe(output);
  });
});

describe('openExternalUrl', () => {
  it('hands the address to the system in the desktop', async () => {
    const host = createFakeHost();
    installHost(host);
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    await (await load()).openExternalUrl('https://example.com/a');
    expect(host.invoke).toHaveBeenCalledWith('plugin:opener|open_url', {
      url: 'https://example.com/a',
    });
    expect(open).not.toHaveBeenCalled();
  });

  it.each([
    { url: 'https://example.com', opened: true },
    { url: 'mailto:ada@example.com', opened: true },
    { url: 'javascript:alert(1)', opened: false },
    { url: 'file:///etc/passwd', opened: false },
  ])(
    'falls back to a new window for $url only when it is web, mail or phone: $opened',
    async ({ url, opened }) => {
      const host = createFakeHost();
      host.invoke.mockRejectedValue('Not allowed to open url');
      installHost(host);
      vi.spyOn(console, 'error').mockImplementation(() => {});
      vi.spyOn(console, 'warn').mockImplementation(() => {});
      const open = vi.spyOn(window, 'open').mockReturnValue(null);
      await (await load()).openExternalUrl(url);
      expect(open.mock.calls).toEqual(opened ? [[url, '_blank', 'noopener,noreferrer']] : []);
    },
  );

  it('opens a new window in a browser', async () => {
    installHost(undefined);
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    await (await load()).openExternalUrl('https://example.com');
    expect(open).toHaveBeenCalledWith('https://example.com', '_blank', 'noopener,noreferrer');
  });
});
