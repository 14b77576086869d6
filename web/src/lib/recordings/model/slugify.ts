/** "  Q3 Review: Team!! " gives "q3-review-team"; a text with nothing left gives the default. */
export function slugify(text: string, fallback = 'recording-export'): string {
  const slug = text
    .trim()
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-+|-+$/g, '');
  return slug || fallback;
}
