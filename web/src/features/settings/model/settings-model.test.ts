import { describe, expect, it } from 'vitest';
import { normalizeTemplate } from './custom-templates';
import { languageLabel, modelLabel, prettifyModelId, themeLabel, themeOptions } from './labels';
import { FALLBACK_CONFIG, summaryConfigFrom } from '../../../lib/settings/summary-config';
import { formFromTemplate, formProblem, newTemplate, templateChanges } from './template-form';

describe('summary configuration', () => {
  it.each([
    { name: 'no themes → the four built-in ones', reply: { models: [] }, themes: 4, models: 0 },
    { name: 'themes: [] stays empty', reply: { themes: [] }, themes: 0, models: 1 },
    {
      name: 'themes but no models → its themes and the built-in model',
      reply: { themes: [{ theme_id: 'x', title: 'X', description: '' }] },
      themes: 1,
      models: 1,
    },
    { name: 'not an object → everything built in', reply: 'oops', themes: 4, models: 1 },
  ])('$name', ({ reply, themes, models }) => {
    const config = summaryConfigFrom(reply);
    expect(config.themes).toHaveLength(themes);
    expect(config.models).toHaveLength(models);
  });

  it('maps snake_case fields', () => {
    const config = summaryConfigFrom({
      version: '2',
      models: [{ model_id: 'm', title: 'M', description: 'd', chip_text: 'Fast' }],
      themes: [{ theme_id: 't', title: 'T', description: 'e' }],
      languages: [{ code: 'de', name: 'German' }],
    });
    expect(config).toEqual({
      version: '2',
      models: [{ modelId: 'm', title: 'M', description: 'd', chipText: 'Fast' }],
      themes: [{ themeId: 't', title: 'T', description: 'e' }],
      languages: [{ code: 'de', name: 'German' }],
    });
  });
});

describe('labels', () => {
  it.each([
    ['gemini3FlashPreview', 'Gemini 3 Flash Preview'],
    ['gpt4o', 'Gpt 4 o'],
    ['claudeSonnet45', 'Claude Sonnet 45'],
    ['x', 'X'],
  ])('model id %s reads %s', (id, label) => expect(prettifyModelId(id)).toBe(label));

  it('names a model, a language and a theme from the configuration, else falls back', () => {
    expect(modelLabel(FALLBACK_CONFIG, 'gemini3FlashPreview')).toBe('Gemini 3 Flash');
    expect(modelLabel({ ...FALLBACK_CONFIG, models: [] }, 'gemini3FlashPreview')).toBe(
      'Gemini 3 Flash Preview',
    );
    expect(modelLabel(FALLBACK_CONFIG, '')).toBe('Default');
    expect(languageLabel(FALLBACK_CONFIG, 'en')).toBe('English');
    expect(languageLabel(FALLBACK_CONFIG, 'pt-BR')).toBe('pt-BR');
    expect(languageLabel(FALLBACK_CONFIG, undefined)).toBe('English (US)');
    const options = themeOptions(FALLBACK_CONFIG, [normalizeTemplate({ id: 't1', name: 'Retro' })]);
    expect(options.map((option) => option.id)).toEqual([
      'auto_detect',
      'meeting_note',
      'call_note',
      'interview_note',
      'custom:t1',
    ]);
    expect(options.at(-1)?.description).toBe('Custom template');
    expect(themeLabel(options, undefined)).toBe('Auto Detect');
    expect(themeLabel(options, 'custom:t1')).toBe('Retro');
    expect(themeLabel(options, 'gone')).toBe('gone');
  });
});

describe('custom templates', () => {
  it.each([
    { raw: { id: 'a' }, themeId: 'custom:a' },
    { raw: { id: 'a', themeId: 'camel' }, themeId: 'camel' },
    { raw: { id: 'a', theme_id: 'snake', themeId: 'camel' }, themeId: 'snake' },
    { raw: { id: 7 }, themeId: 'custom:7' },
    { raw: {}, themeId: '' },
  ])('$raw is chosen under "$themeId"', ({ raw, themeId }) => {
    expect(normalizeTemplate(raw)).toMatchObject({ theme_id: themeId, themeId });
  });

  it('fills the form by section order and refuses blank names and sections', () => {
    const template = normalizeTemplate({
      id: 't',
      name: 'Retro',
      sections: [
        { title: 'B', instructions: 'b', order: 1 },
        { title: 'A', instructions: 'a' },
      ],
      generateMindMap: true,
    });
    const form = formFromTemplate(template);
    expect(form.sections.map((section) => section.title)).toEqual(['A', 'B']);
    expect(formFromTemplate(null).sections).toEqual([{ title: '', instructions: '' }]);
    expect(formProblem({ ...form, name: '  ' })).toBe('Name is required');
    expect(formProblem({ ...form, sections: [{ title: '   ', instructions: 'x' }] })).toBe(
      'All sections must include a title and instructions',
    );
    // An edit keeps the stored switches; a new template always has action items on and mind map off.
    expect(templateChanges({ ...form, description: ' ' }, template)).toMatchObject({
      description: null,
      generate_action_items: true,
      generate_mind_map: true,
      sections: [
        { title: 'A', instructions: 'a', order: 0 },
        { title: 'B', instructions: 'b', order: 1 },
      ],
    });
    const created = newTemplate({ ...form, description: '' });
    expect(created).not.toHaveProperty('description');
    expect(created).toMatchObject({ generate_action_items: true, generate_mind_map: false });
  });
});
