import { StrictMode, type ReactNode } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { ready } from '../platform/host';

/** Renders a page's root component into the element `rootId`, then tells the host the page is ready. */
export function mountPage(rootId: string, page: ReactNode): void {
  const container = document.getElementById(rootId);
  if (!container) throw new Error(`Page root #${rootId} is missing`);
  const root = createRoot(container);
  // The host holds this window's events until ready(). Committing the first render
  // synchronously, effects included, lets components start listening on mount
  // before the held events are let through.
  flushSync(() => root.render(<StrictMode>{page}</StrictMode>));
  ready();
}
