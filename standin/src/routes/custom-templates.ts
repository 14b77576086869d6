// The user's custom summary templates (fixture "customTemplates": uid → list). Names are
// unique per user (409); a template needs a name and sections with titles and instructions (400).
import { randomUUID } from 'node:crypto';
import type { Router } from '../router.ts';
import { bodyJson, data, error, noContent } from '../http.ts';
import { fixture, type StandinState } from '../state.ts';

interface Template extends Record<string, unknown> {
  id: string;
  name: string;
}

function templatesOf(state: StandinState, uid: string): Template[] {
  const all = fixture<Record<string, Template[]>>(state, 'customTemplates');
  return (all[uid] ??= []);
}

const validSections = (sections: unknown) =>
  Array.isArray(sections) &&
  sections.length > 0 &&
  sections.every(
    (section: { title?: unknown; instructions?: unknown }) =>
      typeof section?.title === 'string' &&
      section.title.trim() !== '' &&
      typeof section.instructions === 'string' &&
      section.instructions.trim() !== '',
  );

const sameName = (a: string, b: string) => a.trim().toLowerCase() === b.trim().toLowerCase();

export function registerCustomTemplates(router: Router): void {
  router.get('/api/v1/custom-templates', ({ req, res, state }) => {
    data(res, templatesOf(state, req.uid!));
  });

  router.post('/api/v1/custom-templates', ({ req, res, state }) => {
    const body = bodyJson<Record<string, unknown>>(req) ?? {};
    if (typeof body.name !== 'string' || body.name.trim() === '') return error(res, 400, 'Name is required');
    if (!validSections(body.sections)) return error(res, 400, 'Every section needs a title and instructions');
    const templates = templatesOf(state, req.uid!);
    const { name } = body;
    if (templates.some((template) => sameName(template.name, name)))
      return error(res, 409, 'A template with this name already exists');
    const id = randomUUID();
    const template: Template = { ...body, id, name, theme_id: `custom:${id}`, created_at: new Date().toISOString() };
    templates.push(template);
    data(res, template, 201);
  });

  router.patch('/api/v1/custom-templates/:id', ({ req, res, state }) => {
    const templates = templatesOf(state, req.uid!);
    const template = templates.find((entry) => entry.id === req.params['id']);
    if (!template) return error(res, 404, 'Template not found');
    const changes = bodyJson<Record<string, unknown>>(req) ?? {};
    const { name } = changes;
    if (name !== undefined && (typeof name !== 'string' || name.trim() === ''))
      return error(res, 400, 'Name is required');
    if (changes.sections !== undefined && !validSections(changes.sections))
      return error(res, 400, 'Every section needs a title and instructions');
    if (typeof name === 'string' && templates.some((entry) => entry !== template && sameName(entry.name, name)))
      return error(res, 409, 'A template with this name already exists');
    Object.assign(template, changes, { id: template.id });
    data(res, template);
  });

  router.delete('/api/v1/custom-templates/:id', ({ req, res, state }) => {
    const templates = templatesOf(state, req.uid!);
    const index = templates.findIndex((entry) => entry.id === req.params['id']);
    if (index < 0) return error(res, 404, 'Template not found');
    templates.splice(index, 1);
    noContent(res);
  });
}
