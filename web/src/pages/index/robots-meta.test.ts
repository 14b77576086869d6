import { afterEach, describe, expect, it } from 'vitest';
import indexHtml from '../../../index.html?raw';
import robotsMeta from '../../../public/robots-meta.js?raw';

const robotsTags = () =>
  [...document.head.querySelectorAll('meta')].map((meta) => [meta.name, meta.content]);

describe('robots-meta.js', () => {
  afterEach(() => {
    document.head.replaceChildren();
    history.replaceState(null, '', '/');
  });

  it('runs first in index.html, as a classic script the CSP allows', () => {
    const head = new DOMParser().parseFromString(indexHtml, 'text/html').head;
    const first = head.firstElementChild;
    expect(first?.tagName).toBe('SCRIPT');
    expect(first?.getAttribute('src')).toBe('/robots-meta.js');
    expect(first?.getAttribute('type')).toBeNull();
  });

  it.each([
    { path: '/app/share/abc', hidden: true },
    { path: '/s/Xy12', hidden: true },
    { path: '/shared/recording', hidden: true },
    { path: '/shared/recording/42', hidden: true },
    { path: '/', hidden: false },
    { path: '/app/share', hidden: false },
    { path: '/app/shared/abc', hidden: false },
    { path: '/settings/s/x', hidden: false },
    { path: '/shared/', hidden: false },
  ])('$path is kept out of search engines: $hidden', ({ path, hidden }) => {
    history.replaceState(null, '', path);

    // Same as a classic <script>: global scope, not a module.
    window.eval(robotsMeta);

    const noindex = 'noindex, nofollow';
    expect(robotsTags()).toEqual(
      hidden
        ? [
            ['robots', noindex],
            ['googlebot', noindex],
          ]
        : [],
    );
  });
});
