import { act, fireEvent, render, screen } from '@testing-library/react';
import { Suspense } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { lazyPage, PageLoading } from './lazy-page';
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

  it('a preloaded page renders from the same import; a failed preload leaves the import to the page', async () => {
    const load = vi
      .fn<() => Promise<() => React.JSX.Element>>()
      .mockRejectedValueOnce(new Error('Importing a module script failed.'))
      .mockResolvedValue(() => <p>Loaded page</p>);
    const Page = lazyPage(load);
    Page.preload();
    await Promise.resolve();
    Page.preload();
    expect(load).toHaveBeenCalledTimes(2);

    render(
      <PageErrorBoundary>
        <Suspense fallback={null}>
          <Page />
        </Suspense>
      </PageErrorBoundary>,
    );
    expect(await screen.findByText('Loaded page')).toBeTruthy();
    expect(load).toHaveBeenCalledTimes(2);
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
