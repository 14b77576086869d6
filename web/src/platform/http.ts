// The page's way to the network: the host's HTTP plugin in the desktop (bound by its URL
// scope), the page's own fetch in a browser. Both answer a standard Response.
import { hostFetch } from './desktop/http';
import { isDesktop } from './host';

export type Transport = (url: string, init: RequestInit) => Promise<Response>;

export const platformFetch: Transport = (url, init) =>
  isDesktop() ? hostFetch(url, init) : fetch(url, init);
