// Tasks the service extracts from recordings, as its action-item hierarchy returns them,
// and the card each one becomes in the interface's task lists.

export type ActionItemStatus = 'TODO' | 'COMPLETED';

export interface EmailPayload {
  to?: string;
  cc?: string;
  subject?: string;
  body?: string;
}

export interface MessagePayload {
  to?: string;
  body?: string;
}

export interface ReminderPayload {
  title?: string;
  dueDateTime?: string;
}

export interface ActionItemPayload {
  email?: EmailPayload;
  message?: MessagePayload;
  reminder?: ReminderPayload;
}

export interface ActionItemMetadata {
  type?: string;
  label?: string;
  context?: string;
  priority?: string;
  payload?: ActionItemPayload;
}

/** One task of the hierarchy. */
export interface GlobalActionItem {
  id: string;
  title?: string | null;
  description?: string | null;
  /** "TODO" or "COMPLETED" (an `ActionItemStatus`); kept open for kinds the service adds. */
  status?: string;
  isCompleted?: boolean;
  completedAt?: string | null;
  startDate?: string | null;
  dueDate?: string | null;
  createdAt?: string | null;
  updatedAt?: string | null;
  recordedAt?: string | null;
  recordingId?: string | null;
  parentId?: string | null;
  actionType?: string | null;
  priority?: string | null;
  labelId?: string | null;
  metadata?: ActionItemMetadata | null;
}

export interface ActionItemGroup {
  id: string;
  subtasks: GlobalActionItem[];
}

/** The hierarchy call's reply body. */
export interface ActionItemsHierarchy {
  data: ActionItemGroup[];
  [key: string]: unknown;
}

export type TaskType = 'draft_email' | 'send_message' | 'create_reminder';

/** What a task list shows for one task. */
export interface TaskCard {
  id: string;
  type: TaskType;
  title: string;
  preview?: string;
  dueDate?: string;
  priority?: string;
  createdAt?: string;
  recordedAt?: string;
  recordingId?: string;
  /** Only with a recordingId: that recording's title. */
  meetingTitle?: string;
  metadata?: ActionItemMetadata;
  payload?: ActionItemPayload;
}
