// Pages and heavy panels that load their code on first use, so that the start of the
// interface parses and holds only what the first screen shows.
import { Loader2 } from 'lucide-react';
import { lazy, useEffect, useState, type ComponentType, type LazyExoticComponent } from 'react';

// Pages whose import failed, each with the function that makes its next render import again.
const failed = new Set<() => void>();

/** A page component whose code can be fetched before the page is first shown. */
export type LazyPage<P extends object> = ComponentType<P> & {
  /**
   * Starts importing the page's code, once; settles when the code has arrived or failed to
   * (a failed import is tried again when the page renders).
   */
  preload(): Promise<void>;
  /** Whether the code has arrived: the page then renders at once, without suspending. */
  isLoaded(): boolean;
};

/**
 * A component whose module is imported when it first renders (inside a Suspense boundary)
 * or when it is preloaded, whichever comes first. A failed import is thrown to the nearest
 * error boundary and stays failed until `retryFailedPages` is called, so that React's own
 * re-render after an error does not start a new import and suspend again instead of
 * showing the error.
 */
export function lazyPage<P extends object>(load: () => Promise<ComponentType<P>>): LazyPage<P> {
  let loaded: ComponentType<P> | null = null;
  let loading: Promise<ComponentType<P>> | null = null;
  function start(): Promise<ComponentType<P>> {
    loading ??= load().then(
      (component) => (loaded = component),
      (cause: unknown) => {
        loading = null;
        throw cause;
      },
    );
    return loading;
  }
  const fresh = (): LazyExoticComponent<ComponentType<P>> =>
    lazy(() =>
      start().then(
        (component) => ({ default: component }),
        (cause: unknown) => {
          failed.add(reset);
          throw cause;
        },
      ),
    );
  let current = fresh();
  function reset() {
    current = fresh();
  }
  function LazyPage(props: P) {
    // Once the code is there the page renders at once: through the lazy component it
    // would suspend for a turn first.
    const Page = loaded ?? current;
    return <Page {...props} />;
  }
  LazyPage.preload = () =>
    start().then(
      () => undefined,
      // A failed preload is only a missed head start: the page's own render imports again.
      () => undefined,
    );
  LazyPage.isLoaded = () => loaded !== null;
  return LazyPage;
}

/**
 * True while `page`'s code is still loading (it starts loading it). A first screen that
 * waits this way shows its page the moment the code is there, where behind a Suspense
 * fallback React holds back the page's appearance for some 300 ms after the fallback.
 */
export function usePageLoading(page: Pick<LazyPage<never>, 'preload' | 'isLoaded'>): boolean {
  const [loading, setLoading] = useState(() => !page.isLoaded());
  useEffect(() => {
    if (!loading) return;
    let live = true;
    void page.preload().then(() => {
      if (live) setLoading(false);
    });
    return () => {
      live = false;
    };
  }, [page, loading]);
  return loading;
}

/** Lets every page whose code failed to load import it again on its next render. */
export function retryFailedPages(): void {
  for (const reset of failed) reset();
  failed.clear();
}

// Assets are local, so code arrives in a few milliseconds: anything shown at once would
// only flash. The indicator appears only if loading takes noticeably long.
const SHOW_AFTER_MS = 400;

/** Suspense fallback of a page: empty at first, a quiet spinner when loading is slow. */
export function PageLoading() {
  const [visible, setVisible] = useState(false);
  useEffect(() => {
    const timer = setTimeout(() => setVisible(true), SHOW_AFTER_MS);
    return () => clearTimeout(timer);
  }, []);
  return (
    <div className="flex h-full items-center justify-center" aria-busy="true">
      {visible && (
        <Loader2
          role="status"
          aria-label="Loading"
          className="h-6 w-6 animate-spin text-[#8E8E93]"
        />
      )}
    </div>
  );
}
