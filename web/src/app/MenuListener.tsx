import { useEffect } from 'react';
import { useNavigate } from 'react-router';
import { isDesktop, listen } from '../platform/host';

/** The application menu's "View Tasks" opens the tasks page. */
export function MenuListener() {
  const navigate = useNavigate();
  useEffect(() => {
    if (!isDesktop()) return;
    let active = true;
    let stop: (() => Promise<void>) | undefined;
    void listen('menu-view-tasks', () => {
      console.log('Menu view tasks triggered');
      void navigate('/app/tasks');
    }).then((unlisten) => {
      if (active) stop = unlisten;
      else void unlisten();
    });
    return () => {
      active = false;
      void stop?.();
    };
  }, [navigate]);
  return null;
}
