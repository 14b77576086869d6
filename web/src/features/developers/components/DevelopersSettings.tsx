// The "Developers" section: the API keys and webhooks pages, and outside resources.
import { BookOpen, KeyRound, MessageCircle, Webhook } from 'lucide-react';
import { useNavigate } from 'react-router';
import {
  SettingsCard,
  SettingsNavRow,
  SettingsPageHeader,
} from '../../../components/settings/SettingsRows';
import { openExternalUrl } from '../../../lib/external-url';
import { SUPPORT_LINKS } from '../../../lib/support-links';

export function DevelopersSettings() {
  const navigate = useNavigate();
  const icon = 'h-4 w-4';
  return (
    <div data-section="developers" className="mx-auto max-w-2xl">
      <SettingsPageHeader backTo="/app/settings" title="Developers" />
      <SettingsCard title="Integrations">
        <SettingsNavRow
          icon={<KeyRound className={icon} />}
          label="API Keys"
          description="Manage your API keys for external access"
          onClick={() => void navigate('/app/settings/api-keys')}
        />
        <SettingsNavRow
          icon={<Webhook className={icon} />}
          label="Webhooks"
          description="Configure webhook integrations"
          onClick={() => void navigate('/app/settings/webhooks')}
        />
      </SettingsCard>
      <SettingsCard title="Resources">
        <SettingsNavRow
          icon={<MessageCircle className={icon} />}
          label="Slack Community"
          description="Chat with our team and other developers"
          external
          onClick={() => void openExternalUrl(SUPPORT_LINKS.slackCommunity)}
        />
        <SettingsNavRow
          icon={<BookOpen className={icon} />}
          label="API Documentation"
          description="Learn how to integrate with the Tolvek API"
          external
          onClick={() => void openExternalUrl(SUPPORT_LINKS.apiDocs)}
        />
      </SettingsCard>
    </div>
  );
}
