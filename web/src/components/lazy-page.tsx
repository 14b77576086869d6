// Pages and heavy panels that load their code on first use, so that the start of the
// interface parses and holds only what the first screen shows.
import { Loader2 } from 'lucide-react';
import { lazy, useEffect, useState, type ComponentType, type LazyExoticComponent } from 'react';

/**
 * A component whose module is imported when it first renders (inside a Suspense boundary).
 * A failed import is thrown to the nearest error boundary; the next render imports again,
 * so the boundary's "Try Again" really retries instead of replaying the cached failure.
 */
export function lazyPage<P extends object>(
  load: () => Promise<ComponentType<P>>,
): ComponentType<P> {
  let current: LazyExoticComponent<ComponentType<P>> = fresh();
  function fresh(): LazyExoticComponent<ComponentType<P>> {
    return lazy(() =>
      load().then(
        (component) => ({ default: component }),
        (cause: unknown) => {
          current = fresh();
          throw cause;
        },
      ),
    );
  }
  function LazyPage(props: P) {
    const Loaded = current;
    return <Loaded {...props} />;
  }
  return LazyPage;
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
