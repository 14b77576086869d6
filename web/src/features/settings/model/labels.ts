// What the Summary rows show for the user's choices.
import { templateThemeId, type CustomTemplate } from './custom-templates';
import type { SummaryConfig } from '../../../lib/settings/summary-config';

export interface ThemeOption {
  id: string;
  title: string;
  description: string;
}

const AUTO_DETECT: ThemeOption = {
  id: 'auto_detect',
  title: 'Auto Detect',
  description: 'Adaptive structure · All scene detection',
};

/** Auto Detect first, then the service's other themes, then the user's templates. */
export function themeOptions(
  config: SummaryConfig | undefined,
  templates: CustomTemplate[],
): ThemeOption[] {
  return [
    AUTO_DETECT,
    ...(config?.themes ?? [])
      .filter((theme) => theme.themeId !== AUTO_DETECT.id)
      .map((theme) => ({ id: theme.themeId, title: theme.title, description: theme.description })),
    ...templates.map((template) => ({
      id: templateThemeId(template),
      title: template.name,
      description: template.description || 'Custom template',
    })),
  ];
}

/** A model id made readable: gemini3FlashPreview → Gemini 3 Flash Preview. */
export function prettifyModelId(id: string): string {
  const spaced = id
    .replace(/([a-z])([A-Z])/g, '$1 $2')
    .replace(/([A-Za-z])(\d)/g, '$1 $2')
    .replace(/(\d)([A-Za-z])/g, '$1 $2');
  return spaced.charAt(0).toUpperCase() + spaced.slice(1);
}

export function languageLabel(config: SummaryConfig | undefined, code: unknown): string {
  const named = config?.languages.find((language) => language.code === code)?.name;
  if (named) return named;
  return typeof code === 'string' && code !== '' ? code : 'English (US)';
}

export function themeLabel(options: ThemeOption[], themeId: unknown): string {
  if (typeof themeId !== 'string' || themeId === '' || themeId === AUTO_DETECT.id)
    return AUTO_DETECT.title;
  return options.find((option) => option.id === themeId)?.title ?? themeId;
}

export function modelLabel(config: SummaryConfig | undefined, modelId: unknown): string {
  if (typeof modelId !== 'string' || modelId === '') return 'Default';
  return (
    config?.models.find((model) => model.modelId === modelId)?.title ?? prettifyModelId(modelId)
  );
}
