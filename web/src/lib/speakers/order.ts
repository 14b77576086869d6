// Speaker names sort as people expect: "Speaker 2" before "Speaker 10", "ana" beside "Ana".
const collator = new Intl.Collator('en-US', { sensitivity: 'base', numeric: true });

export const compareNames = (a: string, b: string): number => collator.compare(a, b);

/** A copy sorted by the text `nameOf` gives. */
export function sortByName<T>(items: readonly T[], nameOf: (item: T) => string): T[] {
  return [...items].sort((a, b) => compareNames(nameOf(a), nameOf(b)));
}
