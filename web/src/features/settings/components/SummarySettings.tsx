// The Summary section: language, theme, model, profile and the two automatic switches.
import { Brain, FileText, Globe, Tag, UserRound, Wand2 } from 'lucide-react';
import { useEffect, useMemo, useState } from 'react';
import { useLocation, useNavigate } from 'react-router';
import {
  SettingsCard,
  SettingsNavRow,
  SettingsPageHeader,
  SettingsSwitchRow,
} from '../../../components/settings/SettingsRows';
import { systemConfirm } from '../../../platform/system-dialogs';
import { toastError, toastSuccess } from '../../../lib/toast';
import { useSummaryConfig } from '../../../lib/settings/api/summary-config';
import { useCustomTemplates } from '../hooks/useCustomTemplates';
import { useUserSettings } from '../hooks/useUserSettings';
import { templateThemeId, type CustomTemplate } from '../model/custom-templates';
import { languageLabel, modelLabel, themeLabel, themeOptions } from '../model/labels';
import { CustomTemplateEditor } from './CustomTemplateEditor';
import { ModelPicker } from './ModelPicker';
import { OptionPicker } from './OptionPicker';
import { ThemePicker } from './ThemePicker';
import { UserProfileEditor } from './UserProfileEditor';

type Picker = 'language' | 'theme' | 'model' | null;

/** Opens the profile editor for "?open=user-profile" and takes the key out of the address. */
function useOpenProfileFromLink(open: () => void) {
  const location = useLocation();
  const navigate = useNavigate();
  useEffect(() => {
    const query = new URLSearchParams(location.search);
    if (query.get('open') !== 'user-profile') return;
    open();
    query.delete('open');
    const rest = query.toString();
    void navigate(`${location.pathname}${rest ? `?${rest}` : ''}`, { replace: true });
  }, [location.pathname, location.search, navigate, open]);
}

export function SummarySettings() {
  const { settings, updateSetting, isUpdating } = useUserSettings();
  const { config, languages, models, isLoading: configLoading } = useSummaryConfig();
  const {
    templates,
    isLoading: templatesLoading,
    deleteTemplate,
    isDeleting,
    refresh,
  } = useCustomTemplates();
  const [picker, setPicker] = useState<Picker>(null);
  const [editor, setEditor] = useState<{ template: CustomTemplate | null } | null>(null);
  const [profileOpen, setProfileOpen] = useState(false);
  const openProfile = useMemo(() => () => setProfileOpen(true), []);
  useOpenProfileFromLink(openProfile);

  const options = themeOptions(config, templates);
  const templatesByThemeId = new Map(
    templates.map((template) => [templateThemeId(template), template]),
  );

  // A refused update shows the old value again (the hook rolls back) and keeps the picker open.
  async function choose(setting: string, value: unknown) {
    try {
      await updateSetting({ setting, value });
      setPicker(null);
    } catch {
      /* the row shows the old value again */
    }
  }

  function toggle(setting: 'autoTranscription' | 'autoTagGeneration') {
    if (!settings) return;
    void updateSetting({ setting, value: !(settings[setting] ?? true) }).catch(() => undefined);
  }

  async function removeTemplate(template: CustomTemplate) {
    if (!(await systemConfirm(`Delete template "${template.name}"? This action cannot be undone.`)))
      return;
    try {
      await deleteTemplate(template.id);
      await refresh();
      if (settings?.selectedTheme === templateThemeId(template)) {
        await updateSetting({ setting: 'selectedTheme', value: 'auto_detect' }).catch(
          () => undefined,
        );
      }
      toastSuccess('Template deleted');
    } catch (cause) {
      toastError(
        cause instanceof Error && cause.message ? cause.message : 'Failed to delete template',
      );
    }
  }

  return (
    <div data-section="summary" className="mx-auto max-w-2xl">
      <SettingsPageHeader backTo="/app/settings" title="Summary" />
      <SettingsCard>
        <SettingsNavRow
          icon={<Globe className="h-4 w-4" />}
          label="Language"
          description="Language for transcription and summaries"
          trailingText={languageLabel(config, settings?.conversationLanguage)}
          onClick={() => setPicker('language')}
        />
        <SettingsNavRow
          icon={<FileText className="h-4 w-4" />}
          label="Summary Theme"
          description="Default theme for new summaries"
          trailingText={themeLabel(options, settings?.selectedTheme)}
          onClick={() => setPicker('theme')}
        />
        <SettingsNavRow
          icon={<Brain className="h-4 w-4" />}
          label="Model"
          description="Model used for summaries and transcription"
          trailingText={modelLabel(config, settings?.selectedModel)}
          onClick={() => setPicker('model')}
        />
        <SettingsNavRow
          icon={<UserRound className="h-4 w-4" />}
          label="User Profile"
          description="Tell Tolvek about you to personalize summaries"
          trailingText="Edit"
          onClick={() => setProfileOpen(true)}
        />
        <SettingsSwitchRow
          icon={<Wand2 className="h-4 w-4" />}
          label="Auto Transcript"
          description="Auto-convert conversations into notes"
          enabled={settings?.autoTranscription ?? true}
          onToggle={() => toggle('autoTranscription')}
          disabled={isUpdating}
        />
        <SettingsSwitchRow
          icon={<Tag className="h-4 w-4" />}
          label="Auto Tag Generation"
          description="Automatically generate tags for recordings"
          enabled={settings?.autoTagGeneration ?? true}
          onToggle={() => toggle('autoTagGeneration')}
          disabled={isUpdating}
        />
      </SettingsCard>

      {picker === 'language' && (
        <OptionPicker
          title="Select Language"
          options={languages.map((language) => ({ ...language }))}
          selectedValue={settings?.conversationLanguage ?? ''}
          valueKey="code"
          labelKey="name"
          onSelect={(language) => void choose('conversationLanguage', language.code)}
          onClose={() => setPicker(null)}
          isLoading={configLoading}
          isUpdating={isUpdating}
        />
      )}
      {picker === 'theme' && (
        <ThemePicker
          options={options}
          templatesByThemeId={templatesByThemeId}
          selectedValue={settings?.selectedTheme ?? 'auto_detect'}
          onSelect={(option) => void choose('selectedTheme', option.id)}
          onClose={() => setPicker(null)}
          onCreateTemplate={() => setEditor({ template: null })}
          onEditTemplate={(template) => setEditor({ template })}
          onDeleteTemplate={(template) => void removeTemplate(template)}
          isLoading={configLoading || templatesLoading}
          isUpdating={isUpdating}
          isDeleting={isDeleting}
        />
      )}
      {picker === 'model' && (
        <ModelPicker
          models={models}
          selectedValue={settings?.selectedModel ?? ''}
          onSelect={(model) => void choose('selectedModel', model.modelId)}
          onClose={() => setPicker(null)}
          isLoading={configLoading}
          isUpdating={isUpdating}
        />
      )}
      <CustomTemplateEditor
        key={editor ? (editor.template?.id ?? 'new') : 'closed'}
        open={editor !== null}
        template={editor?.template ?? null}
        onClose={() => setEditor(null)}
        onCreated={(themeId) => {
          void refresh();
          void updateSetting({ setting: 'selectedTheme', value: themeId }).catch(() => undefined);
          setEditor(null);
        }}
      />
      <UserProfileEditor open={profileOpen} onClose={() => setProfileOpen(false)} />
    </div>
  );
}
