import { useNavigate } from 'react-router';
import { useHostEvent } from '../platform/use-host-event';

/** The application menu's "View Tasks" opens the tasks page. */
export function MenuListener() {
  const navigate = useNavigate();
  useHostEvent('menu-view-tasks', () => {
    console.log('Menu view tasks triggered');
    void navigate('/app/tasks');
  });
  return null;
}
