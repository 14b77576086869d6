// The tasks tab of the main page.
import { TasksPage } from '../../features/tasks/components/TasksPage';

export function TasksTab() {
  return <TasksPage />;
}
