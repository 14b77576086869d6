/** A title can be saved when it is not blank and differs from the current one, blanks aside. */
export function canSaveTitle(value: string, currentTitle: string): boolean {
  const trimmed = value.trim();
  return trimmed !== '' && trimmed !== currentTitle.trim();
}
