// Where the library list was scrolled when a recording was opened from it (or from the
// palette above it), so coming back lands in the same place. Lasts as long as the page and
// the session: the next user's library opens at its top.
import { InPageEvents, onInPage } from '../../lib/in-page-events';

let scroller: HTMLElement | null = null;
let rememberedTop = 0;

/** The library's scroll area while it is on screen; null once it is gone. */
export function attachLibraryScroller(element: HTMLElement | null): void {
  scroller = element;
  if (element) element.scrollTop = rememberedTop;
}

export function rememberLibraryScroll(): void {
  if (scroller) rememberedTop = scroller.scrollTop;
}

onInPage(InPageEvents.AUTH_LOGOUT, () => {
  rememberedTop = 0;
});
