// Only web addresses leave the app from an answer: never script, file or app addresses.

/** The address when it is an http or https one. */
export function webUrl(raw: string): URL | undefined {
  try {
    const url = new URL(raw);
    return url.protocol === 'http:' || url.protocol === 'https:' ? url : undefined;
  } catch {
    return undefined;
  }
}

export function isWebAddress(href: string | undefined): href is string {
  return href !== undefined && webUrl(href) !== undefined;
}
