// The settings tab of the main window: the frame with its sections, and the section the
// path names; no section, or one the app does not know, shows the overview.
import {
  Building2,
  Code2,
  LayoutGrid,
  LifeBuoy,
  Mic,
  Plug,
  SlidersHorizontal,
  Trash2,
} from 'lucide-react';
import type { ReactNode } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { ApiKeysSettings } from '../../features/developers/components/ApiKeysSettings';
import { DevelopersSettings } from '../../features/developers/components/DevelopersSettings';
import { WebhooksSettings } from '../../features/developers/components/WebhooksSettings';
import { SettingsFrame } from '../../features/settings/components/SettingsFrame';
import { SummarySettings } from '../../features/settings/components/SummarySettings';
import { SupportSettings } from '../../features/settings/components/SupportSettings';
import { SpeakerLibraryPage } from '../../features/speakers/components/SpeakerLibraryPage';
import { TeamSettings } from '../../features/team/components/TeamSettings';
import { TrashSettings } from '../../features/trash/components/TrashSettings';
import { FeatureFlags, isFeatureFlagEnabled } from '../../lib/analytics/feature-flags';
import { useAuth } from '../../lib/auth/useAuth';
import { useCurrentOrganization } from '../../lib/organization/api/current-organization';
import { IntegrationsRoute } from '../integrations/IntegrationsRoute';
import { activeSettingsSection, SETTINGS_SECTIONS } from './settings-sections';
import { SettingsOverview } from './SettingsOverview';

const ICONS: Record<string, ReactNode> = {
  overview: <LayoutGrid className="h-4 w-4" />,
  organization: <Building2 className="h-4 w-4" />,
  summary: <SlidersHorizontal className="h-4 w-4" />,
  speakers: <Mic className="h-4 w-4" />,
  trash: <Trash2 className="h-4 w-4" />,
  integrations: <Plug className="h-4 w-4" />,
  support: <LifeBuoy className="h-4 w-4" />,
  developers: <Code2 className="h-4 w-4" />,
};

const PAGES: Record<string, () => ReactNode> = {
  organization: () => <TeamSettings />,
  summary: () => <SummarySettings />,
  speakers: () => <SpeakerLibraryPage />,
  trash: () => <TrashSettings />,
  support: () => <SupportSettings />,
  developers: () => <DevelopersSettings />,
  'api-keys': () => <ApiKeysSettings />,
  webhooks: () => <WebhooksSettings />,
  integrations: () => <IntegrationsRoute />,
};

export function SettingsScreen() {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const { signOut } = useAuth();
  const team = useCurrentOrganization();
  const active = activeSettingsSection(pathname);
  const showTeam =
    isFeatureFlagEnabled(FeatureFlags.DESKTOP_TEAM_MANAGEMENT) || Boolean(team.data?.organization);
  const sections = SETTINGS_SECTIONS.map((section) => ({
    ...section,
    icon: ICONS[section.id],
    visible: section.id === 'organization' ? showTeam : true,
  }));
  const page = PAGES[active];
  return (
    <SettingsFrame
      sections={sections}
      activeSection={active}
      onNavigate={(route) => void navigate(route)}
      // A failed sign-out has shown its message already.
      onLogout={() => void signOut().catch(() => undefined)}
      content={page ? page() : <SettingsOverview />}
    />
  );
}
