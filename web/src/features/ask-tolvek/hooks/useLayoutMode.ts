// The Ask tab's layout follows the window's width: sources dock beside the chat from
// 1280 px, slide over it from 900 px, and cover it below; under 640 px the chat list
// becomes a drawer.
import { useSyncExternalStore } from 'react';

export type LayoutMode = 'docked' | 'overlay' | 'fullscreen';

export function layoutFor(width: number): { mode: LayoutMode; narrow: boolean } {
  const mode = width >= 1280 ? 'docked' : width >= 900 ? 'overlay' : 'fullscreen';
  return { mode, narrow: width < 640 };
}

function subscribe(onChange: () => void) {
  window.addEventListener('resize', onChange);
  return () => window.removeEventListener('resize', onChange);
}

const width = () => (typeof window === 'undefined' ? 1280 : window.innerWidth);

export function useLayoutMode() {
  return layoutFor(useSyncExternalStore(subscribe, width, () => 1280));
}
