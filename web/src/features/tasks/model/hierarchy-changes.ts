// Changes to the cached hierarchy made before the service answers.
import type { ActionItemGroup, GlobalActionItem } from '../../../lib/action-items/types';

export function findTask(
  groups: readonly ActionItemGroup[],
  id: string,
): { group: ActionItemGroup; task: GlobalActionItem } | undefined {
  for (const group of groups) {
    const task = group.subtasks.find((subtask) => subtask.id === id);
    if (task) return { group, task };
  }
  return undefined;
}

export function replaceTask(
  groups: readonly ActionItemGroup[],
  id: string,
  change: (task: GlobalActionItem) => GlobalActionItem,
): ActionItemGroup[] {
  return groups.map((group) =>
    group.subtasks.some((task) => task.id === id)
      ? {
          ...group,
          subtasks: group.subtasks.map((task) => (task.id === id ? change(task) : task)),
        }
      : group,
  );
}

/** The task leaves its group; a group left empty leaves with it. */
export function removeTask(groups: readonly ActionItemGroup[], id: string): ActionItemGroup[] {
  return groups
    .map((group) => ({ ...group, subtasks: group.subtasks.filter((task) => task.id !== id) }))
    .filter((group) => group.subtasks.length > 0);
}
