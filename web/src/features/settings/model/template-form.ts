// The template editor's form: filled from a template, checked, and turned into the body
// the service takes.
import type { NewTemplate } from '../api/create-custom-template';
import type { CustomTemplate, TemplateSection } from './custom-templates';

export interface TemplateForm {
  name: string;
  description: string;
  sections: { title: string; instructions: string }[];
}

export const EMPTY_SECTION = { title: '', instructions: '' };

export function formFromTemplate(template: CustomTemplate | undefined | null): TemplateForm {
  const sections = [...(template?.sections ?? [])]
    .sort((a, b) => (a.order ?? 0) - (b.order ?? 0))
    .map(({ title, instructions }) => ({ title, instructions }));
  return {
    name: template?.name ?? '',
    description: template?.description ?? '',
    sections: sections.length > 0 ? sections : [{ ...EMPTY_SECTION }],
  };
}

export function formComplete(form: TemplateForm): boolean {
  return (
    form.name.trim() !== '' &&
    form.sections.every(
      (section) => section.title.trim() !== '' && section.instructions.trim() !== '',
    )
  );
}

/** The form's problem in the words the editor shows, or null when it may be sent. */
export function formProblem(form: TemplateForm): string | null {
  if (form.name.trim() === '') return 'Name is required';
  if (!formComplete(form)) return 'All sections must include a title and instructions';
  return null;
}

function sectionsOf(form: TemplateForm): TemplateSection[] {
  return form.sections.map((section, order) => ({
    title: section.title.trim(),
    instructions: section.instructions.trim(),
    order,
  }));
}

/** An edit keeps the template's action-item and mind-map switches as stored. */
export function templateChanges(
  form: TemplateForm,
  template: CustomTemplate,
): Record<string, unknown> {
  const description = form.description.trim();
  return {
    name: form.name.trim(),
    description: description === '' ? null : description,
    sections: sectionsOf(form),
    generate_action_items: template.generate_action_items ?? template.generateActionItems ?? true,
    generate_mind_map: template.generate_mind_map ?? template.generateMindMap ?? false,
  };
}

/** A new template always starts with action items on and the mind map off. */
export function newTemplate(form: TemplateForm): NewTemplate {
  const description = form.description.trim();
  return {
    name: form.name.trim(),
    ...(description === '' ? {} : { description }),
    sections: sectionsOf(form),
    generate_action_items: true,
    generate_mind_map: false,
  };
}
