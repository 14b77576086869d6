// User-made summary templates. The service's snake_case fields stay as sent; every
// template gets its theme id under both spellings.

export interface TemplateSection {
  title: string;
  instructions: string;
  order?: number;
}

export interface CustomTemplate {
  id: string;
  name: string;
  description?: string | null;
  sections?: TemplateSection[];
  generate_action_items?: boolean;
  generateActionItems?: boolean;
  generate_mind_map?: boolean;
  generateMindMap?: boolean;
  theme_id: string;
  themeId: string;
  [field: string]: unknown;
}

export function normalizeTemplate(raw: Record<string, unknown>): CustomTemplate {
  const id = typeof raw.id === 'string' || typeof raw.id === 'number' ? String(raw.id) : '';
  const themeId =
    (typeof raw.theme_id === 'string' && raw.theme_id) ||
    (typeof raw.themeId === 'string' && raw.themeId) ||
    (id ? `custom:${id}` : '');
  return {
    ...raw,
    id,
    name: typeof raw.name === 'string' ? raw.name : '',
    theme_id: themeId,
    themeId,
  };
}

/** The id a template is chosen under. */
export function templateThemeId(
  template: Pick<CustomTemplate, 'id' | 'theme_id' | 'themeId'>,
): string {
  return template.theme_id || template.themeId || template.id;
}
