// The name of the template a summary was written with, shown beside the tabs.
import type { Summarization } from '../../../lib/recordings/model/types';

export function templateChipName(
  settings: Summarization['settings'] | undefined,
  themeTitle: (themeId: string) => string | undefined,
): string {
  if (!settings) return '';
  if (settings.templateName) return settings.templateName;
  if (settings.themeName) return settings.themeName;
  const themeId = settings.themeId ?? settings.theme_id;
  if (!themeId) return '';
  if (themeId === 'auto_detect') return 'Auto';
  return themeTitle(themeId) ?? themeId;
}
