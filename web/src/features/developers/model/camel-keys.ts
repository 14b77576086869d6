// Replies of the developer endpoints arrive with snake_case keys; the pages read camelCase.
// Every key at any depth has each underscore before a lower-case letter folded into that
// letter in upper case; values, dates included, stay as they are.

export function camelKey(key: string): string {
  return key.replace(/_([a-z])/g, (_match, letter: string) => letter.toUpperCase());
}

export function camelizeKeys<T = unknown>(value: unknown): T {
  if (Array.isArray(value)) return value.map((entry) => camelizeKeys(entry)) as T;
  if (
    typeof value === 'object' &&
    value !== null &&
    Object.getPrototypeOf(value) === Object.prototype
  ) {
    return Object.fromEntries(
      Object.entries(value).map(([key, entry]) => [camelKey(key), camelizeKeys(entry)]),
    ) as T;
  }
  return value as T;
}
