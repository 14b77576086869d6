// The tasks tab of the main page. Cards name the meeting they came from, by the titles of
// the user's recordings.
import { useCallback, useMemo } from 'react';
import { TasksPage } from '../../features/tasks/components/TasksPage';
import { useAuth } from '../../lib/auth/useAuth';
import { useRecordingsQuery } from '../library/useRecordingsQuery';

export function TasksTab() {
  const { user } = useAuth();
  const { recordings } = useRecordingsQuery(user?.uid);
  const titles = useMemo(
    () => new Map(recordings.map((recording) => [recording.id, recording.title])),
    [recordings],
  );
  const meetingTitleOf = useCallback((recordingId: string) => titles.get(recordingId), [titles]);
  return <TasksPage meetingTitleOf={meetingTitleOf} />;
}
