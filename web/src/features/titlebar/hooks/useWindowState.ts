// The main window's full-screen, maximised and focus states as the title bar and the
// pages need them. In a browser the window is never full screen or maximised by us.
import { useEffect, useState } from 'react';
import { getCurrentWindow, onFullscreenChanged } from '../../../platform/desktop/window';
import { isDesktop, type UnlistenFn } from '../../../platform/host';

function release(stop: Promise<UnlistenFn>): void {
  stop.then((unlisten) => unlisten()).catch(() => {});
}

/** Read once at start, then following the host's "fullscreen-changed" reports. */
export function useFullscreen(): boolean {
  const [fullscreen, setFullscreen] = useState(false);
  useEffect(() => {
    if (!isDesktop()) return;
    let active = true;
    let reported = false;
    getCurrentWindow()
      .isFullscreen()
      .then((value) => {
        // A report that came in first is newer than this answer.
        if (active && !reported) setFullscreen(value);
      })
      .catch(() => {});
    const stop = onFullscreenChanged((value) => {
      reported = true;
      if (active) setFullscreen(value === true);
    });
    return () => {
      active = false;
      release(stop);
    };
  }, []);
  return fullscreen;
}

/** Read at start and again after every resize of the window. */
export function useMaximized(): boolean {
  const [maximized, setMaximized] = useState(false);
  useEffect(() => {
    if (!isDesktop()) return;
    let active = true;
    let asked = 0;
    const read = () => {
      const id = ++asked;
      getCurrentWindow()
        .isMaximized()
        .then((value) => {
          if (active && id === asked) setMaximized(value);
        })
        .catch(() => {});
    };
    read();
    const stop = getCurrentWindow().onResized(read);
    return () => {
      active = false;
      release(stop);
    };
  }, []);
  return maximized;
}

/** True while the application window has the focus. */
export function useWindowFocus(): boolean {
  const [focused, setFocused] = useState(() => document.hasFocus());
  useEffect(() => {
    const onFocus = () => setFocused(true);
    const onBlur = () => setFocused(false);
    window.addEventListener('focus', onFocus);
    window.addEventListener('blur', onBlur);
    const stop = isDesktop() ? getCurrentWindow().onFocusChanged(setFocused) : null;
    return () => {
      window.removeEventListener('focus', onFocus);
      window.removeEventListener('blur', onBlur);
      if (stop) release(stop);
    };
  }, []);
  return focused;
}
