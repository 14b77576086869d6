const screens: Record<string, string> = {
  '/login': 'login',
  '/onboarding': 'onboarding',
  '/app': 'home',
  '/app/ask': 'ask_tolvek',
  '/app/tasks': 'tasks',
  '/app/settings': 'settings',
  '/app/settings/summary': 'settings_summary',
  '/app/settings/trash': 'settings_trash',
  '/app/settings/developers': 'settings_developers',
  '/app/settings/api-keys': 'settings_api_keys',
  '/app/settings/webhooks': 'settings_webhooks',
  '/app/settings/integrations': 'settings_integrations',
  '/app/settings/support': 'settings_support',
};

/** The analytics screen name of a route path. */
export function screenName(path: string): string {
  const known = screens[path];
  if (known) return known;
  if (path.startsWith('/app/recordings/')) return 'recording_detail';
  const derived = path.replace(/^\//, '').replaceAll('/', '_');
  return derived || 'unknown';
}
