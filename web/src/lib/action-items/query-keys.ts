// Cache keys of the action-item hierarchy, shared by every list of tasks so that a change
// made in one screen reloads the others.
export const actionItemKeys = {
  all: ['actionItems'] as const,
  lists: ['actionItems', 'list'] as const,
  list: (params: object) => ['actionItems', 'list', params] as const,
};
