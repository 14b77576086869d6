import { TaskList, type TaskListProps } from './TaskList';

/** The "tasks" tab of the main page. */
export function TasksPage({ meetingTitleOf }: Pick<TaskListProps, 'meetingTitleOf'>) {
  return (
    <div data-page="tasks" className="h-full min-h-0 overflow-hidden px-6">
      <TaskList meetingTitleOf={meetingTitleOf} />
    </div>
  );
}
