import { act, fireEvent, render, screen } from '@testing-library/react';
import { Suspense, useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { lazyPage, PageLoading, usePageLoading } from './lazy-page';
import { PageErrorBoundary } from './PageErrorBoundary';

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('lazyPage', () => {
  it('shows the error page when the code fails to load, and loads again on "Try Again"', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    let available = false;
    const Page = lazyPage(() =>
      available
        ? Promise.resolve(() => <p>Loaded page</p>)
        : Promise.reject(new Error('Importing a module script failed.')),
    );
    render(
      <PageErrorBoundary>
        <Suspense fallback={<PageLoading />}>
          <Page />
        </Suspense>
      </PageErrorBoundary>,
    );
    expect(await screen.findByText('Something went wrong')).toBeTruthy();

    available = true;
    fireEvent.click(screen.getByText('Try Again'));
    expect(await screen.findByText('Loaded page')).toBeTruthy();
  });

  it('imports once for every use after the first', async () => {
    const load = vi.fn(() => Promise.resolve(({ name }: { name: string }) => <p>{name}</p>));
    const Page = lazyPage(load);
    const { rerender } = render(
      <Suspense fallback={null}>
        <Page name="first" />
      </Suspense>,
    );
    expect(await screen.findByText('first')).toBeTruthy();
    rerender(
      <Suspense fallback={null}>
        <Page name="second" />
        <Page name="third" />
      </Suspense>,
    );
    expect(screen.getByText('second')).toBeTruthy();
    expect(screen.getByText('third')).toBeTruthy();
    expect(load).toHaveBeenCalledTimes(1);
  });

  it('a preloaded page renders from the same import, at once; a failed preload leaves the import to the page', async () => {
    const load = vi
      .fn<() => Promise<() => React.JSX.Element>>()
      .mockRejectedValueOnce(new Error('Importing a module script failed.'))
      .mockResolvedValue(() => <p>Loaded page</p>);
    const Page = lazyPage(load);
    await Page.preload();
    expect(Page.isLoaded()).toBe(false);
    await Page.preload();
    expect(Page.isLoaded()).toBe(true);

    render(
      <Suspense fallback={<p>Fallback</p>}>
        <Page />
      </Suspense>,
    );
    // No fallback in between: React would hold the page back behind one.
    expect(screen.getByText('Loaded page')).toBeTruthy();
    expect(load).toHaveBeenCalledTimes(2);
  });

  it('a page that began while its code was loading keeps its state once the code is there', async () => {
    function Counter({ label }: { label: string }) {
      const [count, setCount] = useState(0);
      return (
        <button type="button" onClick={() => setCount(count + 1)}>
          {label} {count}
        </button>
      );
    }
    const Page = lazyPage(() => Promise.resolve(Counter));
    const tree = (label: string) => (
      <Suspense fallback={null}>
        <Page label={label} />
      </Suspense>
    );
    const { rerender } = render(tree('first'));
    fireEvent.click(await screen.findByText('first 0'));
    rerender(tree('second'));
    expect(screen.getByText('second 1')).toBeTruthy();
  });
});

describe('usePageLoading', () => {
  it('shows the loading state until the code is there, then the page, without suspending', async () => {
    const Page = lazyPage(() => Promise.resolve(() => <p>Loaded page</p>));
    function Screen() {
      return usePageLoading(Page) ? <p>Waiting</p> : <Page />;
    }
    render(
      <Suspense fallback={<p>Fallback</p>}>
        <Screen />
      </Suspense>,
    );
    expect(screen.getByText('Waiting')).toBeTruthy();
    expect(await screen.findByText('Loaded page')).toBeTruthy();
    expect(screen.queryByText('Fallback')).toBeNull();
  });
});

describe('PageLoading', () => {
  it('stays empty while loading is quick, then shows that it is loading', () => {
    vi.useFakeTimers();
    render(<PageLoading />);
    expect(screen.queryByRole('status')).toBeNull();
    act(() => {
      vi.advanceTimersByTime(1000);
    });
    expect(screen.getByRole('status', { name: 'Loading' })).toBeTruthy();
  });
});
