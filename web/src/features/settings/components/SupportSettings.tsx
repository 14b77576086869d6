// Help, community and legal links.
import {
  BookOpen,
  FileText,
  Mail,
  MessageCircle,
  MessageSquarePlus,
  Shield,
  Users,
} from 'lucide-react';
import {
  SettingsCard,
  SettingsNavRow,
  SettingsPageHeader,
} from '../../../components/settings/SettingsRows';
import { openExternalUrl, openMailTo } from '../../../lib/external-url';
import { SUPPORT_LINKS, type SupportLink } from '../../../lib/support-links';

const open = (link: SupportLink) => () => void openExternalUrl(SUPPORT_LINKS[link]);

export function SupportSettings() {
  const icon = 'h-4 w-4';
  return (
    <div data-section="support" className="mx-auto max-w-2xl">
      <SettingsPageHeader backTo="/app/settings" title="Support & Community" />
      <SettingsCard title="Get Help">
        <SettingsNavRow
          icon={<BookOpen className={icon} />}
          label="Help Guide"
          description="Browse our documentation and tutorials"
          onClick={open('helpGuide')}
        />
        <SettingsNavRow
          icon={<Mail className={icon} />}
          label="Contact Support"
          description={SUPPORT_LINKS.supportEmail}
          onClick={() => void openMailTo(SUPPORT_LINKS.supportEmail)}
        />
      </SettingsCard>
      <SettingsCard title="Community">
        <SettingsNavRow
          icon={<MessageCircle className={icon} />}
          label="Slack Community"
          description="Join the Tolvek Slack community"
          onClick={open('slackCommunity')}
        />
        <SettingsNavRow
          icon={<Users className={icon} />}
          label="Join Our Community"
          description="Connect with other Tolvek users"
          onClick={open('community')}
        />
        <SettingsNavRow
          icon={<MessageSquarePlus className={icon} />}
          label="Give Feedback"
          description="Help us improve Tolvek"
          onClick={open('feedback')}
        />
      </SettingsCard>
      <SettingsCard title="Links">
        <SettingsNavRow
          icon={<Shield className={icon} />}
          label="Privacy Policy"
          description="Read our privacy policy"
          onClick={open('privacyPolicyWeb')}
        />
        <SettingsNavRow
          icon={<FileText className={icon} />}
          label="Terms of Use"
          description="Read our terms of service"
          onClick={open('termsOfUseWeb')}
        />
      </SettingsCard>
    </div>
  );
}
