// The choices of the summary-details dialog: language, model and theme with their shown
// names, and the reason a user gives for rewriting a summary.
import type {
  SummaryLanguage,
  SummaryModel,
  SummaryTheme,
} from '../../../lib/settings/summary-config';

export const AUTO_DETECT = 'auto_detect';
export const DEFAULT_MODEL = 'gemini3FlashPreview';

export const REGENERATION_REASONS = [
  'Something important is missing',
  "Some details aren't accurate",
  'I need more (or less) detail',
  "I'd prefer a different summary format",
  'Other',
] as const;

export type RegenerationReason = (typeof REGENERATION_REASONS)[number];

/** A language given by code or name as one of the listed codes; "en" when nothing fits. */
export function normalizeLanguage(
  value: string | null | undefined,
  languages: SummaryLanguage[],
): string {
  const text = (value ?? '').trim();
  if (!text) return 'en';
  const lowered = text.toLowerCase();
  const byCode = languages.find((language) => language.code.toLowerCase() === lowered);
  if (byCode) return byCode.code;
  const byName = languages.find((language) => language.name.toLowerCase() === lowered);
  if (byName) return byName.code;
  if (lowered.startsWith('english')) return 'en';
  return languages[0]?.code || 'en';
}

export function languageLabel(code: string, languages: SummaryLanguage[]): string {
  const language = languages.find((entry) => entry.code === code);
  return language?.name || code || 'English';
}

export function modelLabel(modelId: string, models: SummaryModel[]): string {
  return (
    models.find((model) => model.modelId === modelId)?.title || modelId || 'Gemini 3 Flash Preview'
  );
}

export function themeLabel(themeId: string, themes: SummaryTheme[]): string {
  if (themeId === AUTO_DETECT) return 'Auto Detect';
  return themes.find((theme) => theme.themeId === themeId)?.title || themeId || 'Auto Detect';
}

/** What is sent as the regeneration reason; undefined when there is nothing to send. */
export function regenerationReasonText(
  reason: RegenerationReason | null,
  details: string,
): string | undefined {
  const trimmed = details.trim();
  if (reason === null || reason === 'Other') return trimmed || undefined;
  return trimmed ? `${reason}\nDetails: ${trimmed}` : reason;
}

export function canSubmitFeedback(reason: RegenerationReason | null, details: string): boolean {
  if (reason === null) return false;
  return reason !== 'Other' || details.trim() !== '';
}

/** The case-insensitive search of the pickers. */
export function matchesSearch(query: string, ...texts: (string | undefined)[]): boolean {
  const needle = query.trim().toLowerCase();
  return !needle || texts.some((text) => (text ?? '').toLowerCase().includes(needle));
}
