// Which space and list the ClickUp chooser settles on after a load: the chosen one while it
// still exists, else the only one there is, else none.

export function keepOrOnly<T extends { id: string }>(
  options: readonly T[],
  chosenId: string | null,
): T | null {
  const kept = chosenId === null ? undefined : options.find((option) => option.id === chosenId);
  if (kept) return kept;
  return options.length === 1 ? options[0]! : null;
}

/** "{folder} / {name}" for a list inside a folder. */
export function listLabel(list: { name: string; folder_name?: string | null }): string {
  return list.folder_name ? `${list.folder_name} / ${list.name}` : list.name;
}
