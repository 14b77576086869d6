// The user's tasks taken from recordings (fixture "action-items": uid → groups of tasks)
// and the user's default app per kind of task (fixture "app-defaults": uid → list).
import type { Router } from '../router.ts';
import { bodyJson, data, error, json } from '../http.ts';
import { fixture, type StandinState } from '../state.ts';
import type { StandinRecording } from './recordings.ts';

export interface StandinTask {
  id: string;
  title?: string;
  status?: string;
  isCompleted?: boolean;
  completedAt?: string | null;
  updatedAt?: string;
  dueDate?: string | null;
  labelId?: string | null;
  recordingId?: string | null;
  [key: string]: unknown;
}

interface StandinGroup {
  id: string;
  subtasks: StandinTask[];
}

const MAX_LIMIT = 500;

function groupsOf(state: StandinState, uid: string): StandinGroup[] {
  const all = fixture<Record<string, StandinGroup[]>>(state, 'action-items');
  return (all[uid] ??= []);
}

function taskOf(state: StandinState, uid: string, id: string): StandinTask | undefined {
  for (const group of groupsOf(state, uid)) {
    const task = group.subtasks.find((subtask) => subtask.id === id);
    if (task) return task;
  }
  return undefined;
}

/**
 * The tasks the service keeps from a summary's action items: one group per recording,
 * one reminder per item. A recording processed again gets its group replaced.
 */
export function addRecordingTasks(
  state: StandinState,
  uid: string,
  recording: StandinRecording,
  items: { title: string }[],
  createdAt: string,
): void {
  const groups = groupsOf(state, uid);
  const id = `group-${recording.id}`;
  const kept = groups.filter((group) => group.id !== id);
  const subtasks: StandinTask[] = items.map((item, index) => ({
    id: `task-${recording.id}-${index + 1}`,
    title: item.title,
    status: 'TODO',
    isCompleted: false,
    completedAt: null,
    createdAt,
    updatedAt: createdAt,
    recordedAt: recording.recordingAt ?? createdAt,
    recordingId: recording.id,
    actionType: 'create_reminder',
    metadata: { type: 'create_reminder', payload: { reminder: { title: item.title } } },
  }));
  groups.splice(0, groups.length, ...kept, ...(subtasks.length ? [{ id, subtasks }] : []));
}

/** Completed tasks are left out unless a status is asked for. */
function visible(task: StandinTask, status: string | null, recordingId: string | null): boolean {
  const taskStatus = task.status ?? 'TODO';
  if (status ? taskStatus !== status : taskStatus === 'COMPLETED') return false;
  return recordingId === null || task.recordingId === recordingId;
}

export function registerActionItems(router: Router): void {
  router.get('/api/v1/global-action-items/hierarchy', ({ req, res, state }) => {
    const limit = Math.min(Math.max(Number(req.query.get('limit') ?? 100) || 100, 1), MAX_LIMIT);
    const offset = Math.max(Number(req.query.get('offset') ?? 0) || 0, 0);
    const status = req.query.get('status');
    const recordingId = req.query.get('recordingId');
    const groups = groupsOf(state, req.uid!)
      .map((group) => ({
        ...group,
        subtasks: group.subtasks.filter((task) => visible(task, status, recordingId)),
      }))
      .filter((group) => group.subtasks.length > 0);
    const page = groups.slice(offset, offset + limit);
    json(res, 200, { data: page, pagination: { limit, offset, total: groups.length } });
  });

  router.patch('/api/v1/global-action-items/:id/complete', ({ req, res, state }) => {
    const task = taskOf(state, req.uid!, req.params['id']);
    if (!task) return error(res, 404, 'Action item not found');
    const now = new Date().toISOString();
    Object.assign(task, { status: 'COMPLETED', isCompleted: true, completedAt: now, updatedAt: now });
    data(res, task);
  });

  router.patch('/api/v1/global-action-items/:id', ({ req, res, state }) => {
    const task = taskOf(state, req.uid!, req.params['id']);
    if (!task) return error(res, 404, 'Action item not found');
    const body = bodyJson<Record<string, unknown>>(req);
    if (!body || typeof body !== 'object') return error(res, 400, 'The body must be a JSON object');
    if (typeof body['title'] === 'string' && body['title'] !== '') task.title = body['title'];
    if (typeof body['label_id'] === 'string') task.labelId = body['label_id'];
    if ('dueDate' in body) {
      const due = body['dueDate'];
      if (due !== null && (typeof due !== 'string' || Number.isNaN(Date.parse(due))))
        return error(res, 400, 'dueDate must be an ISO 8601 time or null');
      task.dueDate = due;
    }
    if (body['status'] === 'TODO') Object.assign(task, { status: 'TODO', isCompleted: false, completedAt: null });
    task.updatedAt = new Date().toISOString();
    data(res, task);
  });

  router.delete('/api/v1/global-action-items/:id', ({ req, res, state }) => {
    const groups = groupsOf(state, req.uid!);
    const group = groups.find((candidate) => candidate.subtasks.some((task) => task.id === req.params['id']));
    if (!group) return error(res, 404, 'Action item not found');
    group.subtasks = group.subtasks.filter((task) => task.id !== req.params['id']);
    data(res, { success: true });
  });

  router.get('/api/v1/app-defaults', ({ req, res, state }) => {
    const all = fixture<Record<string, unknown[]>>(state, 'app-defaults');
    json(res, 200, { defaults: all[req.uid!] ?? [] });
  });
}
