export type NavItemId = 'home' | 'ask' | 'tasks';

export interface NavItem {
  id: NavItemId;
  label: string;
  path: string;
}

export const NAV_ITEMS: NavItem[] = [
  { id: 'home', label: 'Home', path: '/app' },
  { id: 'ask', label: 'Ask Tolvek', path: '/app/ask' },
  { id: 'tasks', label: 'Actions', path: '/app/tasks' },
];

/** The item the path belongs to; "settings" highlights no item (the gear button leads there). */
export function activeNavItem(path: string): NavItemId | 'settings' {
  if (path === '/app/ask' || path.startsWith('/app/ask/c/')) return 'ask';
  if (path === '/app/tasks') return 'tasks';
  if (path.startsWith('/app/settings')) return 'settings';
  return 'home';
}
