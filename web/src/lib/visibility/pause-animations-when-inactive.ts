// An unfocused window's animations rest: a page left open beside other work (the sign-in
// page while the user signs in in the browser) is not redrawn for a pulse nobody watches.
// Hidden windows need nothing of this: the web view stops their animations itself.

export const INACTIVE_ATTRIBUTE = 'data-window-inactive';

export function pauseAnimationsWhenInactive(
  root: HTMLElement = document.documentElement,
): () => void {
  const update = () => root.toggleAttribute(INACTIVE_ATTRIBUTE, !document.hasFocus());
  update();
  window.addEventListener('focus', update);
  window.addEventListener('blur', update);
  return () => {
    window.removeEventListener('focus', update);
    window.removeEventListener('blur', update);
    root.removeAttribute(INACTIVE_ATTRIBUTE);
  };
}
