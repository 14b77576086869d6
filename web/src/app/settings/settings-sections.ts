// The sections of the settings screen and which one a path shows.

export interface SectionEntry {
  id: string;
  label: string;
  route: string;
}

export const SETTINGS_SECTIONS: SectionEntry[] = [
  { id: 'overview', label: 'Overview', route: '/app/settings' },
  { id: 'organization', label: 'Team', route: '/app/settings/organization' },
  { id: 'summary', label: 'Summary', route: '/app/settings/summary' },
  { id: 'speakers', label: 'Speakers', route: '/app/settings/speakers' },
  { id: 'trash', label: 'Storage', route: '/app/settings/trash' },
  { id: 'integrations', label: 'Integrations', route: '/app/settings/integrations' },
  { id: 'support', label: 'Support', route: '/app/settings/support' },
  { id: 'developers', label: 'Developers', route: '/app/settings/developers' },
];

/** The first path segment after /app/settings, or "overview" without one. */
export function activeSettingsSection(pathname: string): string {
  const rest = pathname.replace(/^\/app\/settings\/?/, '');
  return rest.split('/')[0] || 'overview';
}
