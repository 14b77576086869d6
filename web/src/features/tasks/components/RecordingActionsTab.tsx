// A recording's Actions tab: its tasks from the user's task list (a highlights recording
// lists the tasks of its day), or why there are none yet.
import { Loader2 } from 'lucide-react';
import type { DateRange } from '../model/task-list';
import { EmptyState } from './TaskListStates';
import { TaskList } from './TaskList';

export type ActionsTabState = 'ready' | 'processing' | 'error' | 'empty';

export interface RecordingActionsTabProps {
  processing: boolean;
  actionItemsState: ActionsTabState;
  summaryState: ActionsTabState;
  /** One of the two: the recording's own tasks, or every task made within the range. */
  recordingId?: string;
  dateRange?: DateRange;
}

export function RecordingActionsTab({
  processing,
  actionItemsState,
  summaryState,
  recordingId,
  dateRange,
}: RecordingActionsTabProps) {
  if (processing || actionItemsState === 'processing')
    return (
      <div role="status" className="flex flex-col items-center gap-2 py-16 text-center">
        <Loader2 aria-hidden className="h-5 w-5 animate-spin text-[#667085]" />
        <p className="text-[16px] font-semibold text-[#111111]">Generating action items</p>
        <p className="text-[14px] text-[#777777]">
          We're extracting action items from the conversation.
        </p>
      </div>
    );
  if (summaryState === 'empty' && actionItemsState === 'empty')
    return <EmptyState title="No Summary Found." text="Generate a summary to see action items" />;
  return (
    <TaskList
      recordingId={dateRange ? undefined : recordingId}
      dateRange={dateRange}
      showHeader={false}
      showSearch={false}
      showDateHeaders={false}
    />
  );
}
