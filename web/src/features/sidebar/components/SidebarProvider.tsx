// Whether the navigation sidebar is collapsed. The choice lasts across restarts; a
// narrow window starts collapsed whatever was chosen before.
import { useCallback, useMemo, useState, type ReactNode } from 'react';
import { SidebarContext } from '../hooks/useSidebar';

export const SIDEBAR_COLLAPSED_KEY = 'tolvek-sidebar-collapsed';
const NARROW_WINDOW_PX = 768;

function initiallyCollapsed(): boolean {
  if (window.innerWidth < NARROW_WINDOW_PX) return true;
  try {
    return localStorage.getItem(SIDEBAR_COLLAPSED_KEY) === 'true';
  } catch {
    return false;
  }
}

export function SidebarProvider({ children }: { children: ReactNode }) {
  const [isCollapsed, setCollapsed] = useState(initiallyCollapsed);

  const toggle = useCallback(() => {
    setCollapsed((collapsed) => {
      const next = !collapsed;
      try {
        localStorage.setItem(SIDEBAR_COLLAPSED_KEY, String(next));
      } catch {
        // Not remembered this time; the sidebar still follows the click.
      }
      return next;
    });
  }, []);

  const value = useMemo(() => ({ isCollapsed, toggle }), [isCollapsed, toggle]);
  return <SidebarContext.Provider value={value}>{children}</SidebarContext.Provider>;
}
