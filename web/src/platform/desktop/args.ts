/** The arguments without the keys left undefined, as the host reads them. */
export function args(values: Record<string, unknown>): Record<string, unknown> {
  return Object.fromEntries(Object.entries(values).filter(([, value]) => value !== undefined));
}
