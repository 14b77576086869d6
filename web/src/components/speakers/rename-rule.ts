// When a speaker's new name may be saved: something typed, nothing saving, and, for a
// speaker that has a name, a name that differs from it.
export function canConfirmRename(name: string, initialName: string, saving: boolean): boolean {
  const trimmed = name.trim();
  if (trimmed === '' || saving) return false;
  return initialName.trim() === '' || trimmed !== initialName.trim();
}
