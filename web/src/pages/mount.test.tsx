import { useEffect } from 'react';
import { afterEach, expect, it } from 'vitest';
import { createFakeHost, installHost } from '../platform/fake-host';

afterEach(() => {
  installHost(undefined);
  document.body.replaceChildren();
});

it('signals ready only after the page has rendered and its mount effects started listening', async () => {
  const fake = createFakeHost();
  installHost(fake);
  const { listen } = await import('../platform/host');
  const { mountPage } = await import('./mount');

  function Page() {
    useEffect(() => {
      const unlisten = listen('recording-state-update', () => {});
      return () => void unlisten.then((stop) => stop());
    }, []);
    return <p>page</p>;
  }
  document.body.innerHTML = '<div id="page-root"></div>';
  fake.ready.mockImplementation(() => {
    expect(document.getElementById('page-root')).toHaveTextContent('page');
  });

  mountPage('page-root', <Page />);

  expect(fake.ready).toHaveBeenCalledOnce();
  expect(fake.listen.mock.invocationCallOrder[0]).toBeLessThan(
    fake.ready.mock.invocationCallOrder[0] ?? 0,
  );
});
