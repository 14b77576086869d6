// The service's summary configuration as the screens use it. Each field falls back on its
// own: only a missing list takes the built-in one, an empty list stays empty.

export interface SummaryModel {
  modelId: string;
  title: string;
  description: string;
  chipText?: string;
}

export interface SummaryTheme {
  themeId: string;
  title: string;
  description: string;
}

export interface SummaryLanguage {
  code: string;
  name: string;
}

export interface SummaryConfig {
  version: string;
  models: SummaryModel[];
  themes: SummaryTheme[];
  languages: SummaryLanguage[];
}

export const FALLBACK_CONFIG: SummaryConfig = {
  version: '1.0.0',
  models: [
    {
      modelId: 'gemini3FlashPreview',
      title: 'Gemini 3 Flash',
      description: 'Fast and efficient AI model',
    },
  ],
  themes: [
    {
      themeId: 'auto_detect',
      title: 'Auto detect',
      description: 'Adaptive structure · All scene detection',
    },
    {
      themeId: 'meeting_note',
      title: 'Meeting note',
      description: 'Structured format · Action items',
    },
    { themeId: 'call_note', title: 'Call note', description: 'Brief summary · Key points' },
    { themeId: 'interview_note', title: 'Interview note', description: 'Q&A format · Insights' },
  ],
  languages: [{ code: 'en', name: 'English' }],
};

type Json = Record<string, unknown>;
const text = (value: unknown) => (typeof value === 'string' ? value : '');
const entries = (value: unknown): Json[] =>
  Array.isArray(value)
    ? value.filter((entry): entry is Json => typeof entry === 'object' && entry !== null)
    : [];

/** The configuration from the reply of GET /api/v1/configs. */
export function summaryConfigFrom(reply: unknown): SummaryConfig {
  const body = typeof reply === 'object' && reply !== null ? (reply as Json) : {};
  return {
    version: typeof body.version === 'string' ? body.version : FALLBACK_CONFIG.version,
    models: Array.isArray(body.models)
      ? entries(body.models).map((model) => ({
          modelId: text(model.model_id),
          title: text(model.title),
          description: text(model.description),
          ...(typeof model.chip_text === 'string' ? { chipText: model.chip_text } : {}),
        }))
      : FALLBACK_CONFIG.models,
    themes: Array.isArray(body.themes)
      ? entries(body.themes).map((theme) => ({
          themeId: text(theme.theme_id),
          title: text(theme.title),
          description: text(theme.description),
        }))
      : FALLBACK_CONFIG.themes,
    languages: Array.isArray(body.languages)
      ? (body.languages as SummaryLanguage[])
      : FALLBACK_CONFIG.languages,
  };
}
