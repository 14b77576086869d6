// Calls `onFocus` whenever the window regains focus: the host's focus event in the
// desktop, the page's own in a browser.
import { useEffect, useRef } from 'react';
import { getCurrentWindow } from '../../../platform/desktop/window';
import { isDesktop, type UnlistenFn } from '../../../platform/host';

export function useWindowFocus(onFocus: () => void): void {
  const latest = useRef(onFocus);
  useEffect(() => {
    latest.current = onFocus;
  });
  useEffect(() => {
    if (!isDesktop()) {
      const listener = () => latest.current();
      window.addEventListener('focus', listener);
      return () => window.removeEventListener('focus', listener);
    }
    let active = true;
    let stop: UnlistenFn | undefined;
    void getCurrentWindow()
      .onFocusChanged((focused) => {
        if (focused) latest.current();
      })
      .then((unlisten) => {
        if (active) stop = unlisten;
        else void unlisten();
      });
    return () => {
      active = false;
      void stop?.();
    };
  }, []);
}
