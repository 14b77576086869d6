// Where the main window's router starts in the desktop.

/** The page the root address leads to; it sends a signed-in user on from there. */
export const ROOT_TARGET = '/login';

/**
 * The desktop opens the main window's page with no route in its address, which the router
 * reads as "/" and redirects from, one render of the whole window later, to the sign-in
 * page. Naming that page in the address before the first render draws it at once, and the
 * window's first screen does not wait for a render of a page nobody sees.
 */
export function startAtRootTarget(location: Location, history: History): void {
  const route = location.hash.replace(/^#/, '');
  if (route !== '' && route !== '/') return;
  history.replaceState(history.state, '', `${location.pathname}${location.search}#${ROOT_TARGET}`);
}
