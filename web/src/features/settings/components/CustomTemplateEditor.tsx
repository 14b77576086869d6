// Creates a summary template (no template given) or edits one. The page mounts it afresh
// for every opening (a key per template), so the form starts from the template each time.
import { type FormEvent, useState } from 'react';
import { Dialog, Spinner } from '../../../components/settings/Dialog';
import { errorStatus, serviceErrorText } from '../../../lib/api/errors';
import { toastError, toastSuccess } from '../../../lib/toast';
import { useCustomTemplates } from '../hooks/useCustomTemplates';
import { templateThemeId, type CustomTemplate } from '../model/custom-templates';
import {
  EMPTY_SECTION,
  formComplete,
  formFromTemplate,
  formProblem,
  newTemplate,
  templateChanges,
  type TemplateForm,
} from '../model/template-form';

export interface CustomTemplateEditorProps {
  open: boolean;
  onClose: () => void;
  onCreated?: (themeId: string) => void;
  template?: CustomTemplate | null;
}

const field =
  'w-full rounded-lg border border-gray-200 px-3 py-2 text-sm outline-none focus:border-gray-400';

export function CustomTemplateEditor({
  open,
  onClose,
  onCreated,
  template,
}: CustomTemplateEditorProps) {
  const { createTemplate, updateTemplate, isCreating, isUpdating } = useCustomTemplates();
  const [form, setForm] = useState<TemplateForm>(() => formFromTemplate(template));
  const [error, setError] = useState<string | null>(null);
  const saving = isCreating || isUpdating;

  const setSection = (index: number, change: Partial<TemplateForm['sections'][number]>) =>
    setForm((current) => ({
      ...current,
      sections: current.sections.map((section, at) =>
        at === index ? { ...section, ...change } : section,
      ),
    }));

  async function submit(event: FormEvent) {
    event.preventDefault();
    setError(null);
    const problem = formProblem(form);
    if (problem) {
      setError(problem);
      return;
    }
    try {
      const saved = template
        ? await updateTemplate({ id: template.id, changes: templateChanges(form, template) })
        : await createTemplate(newTemplate(form));
      toastSuccess(template ? 'Template updated' : 'Template created');
      onCreated?.(templateThemeId(saved));
      onClose();
    } catch (cause) {
      const message = serviceErrorText(cause);
      const status = errorStatus(cause);
      if (status === 409) toastError(message ?? 'A template with this name already exists');
      else if (status === 400) setError(message ?? 'Invalid input');
      else toastError(message ?? 'Failed to create template');
    }
  }

  return (
    <Dialog
      open={open}
      onClose={onClose}
      dismissible={!saving}
      title={template ? 'Edit template' : 'Create new template'}
      className="max-w-lg"
    >
      <form onSubmit={(event) => void submit(event)} className="space-y-4">
        <label className="block text-sm font-medium text-gray-700">
          Name *
          <input
            className={`${field} mt-1`}
            value={form.name}
            maxLength={100}
            placeholder="e.g. Sales call"
            onChange={(event) => setForm({ ...form, name: event.target.value })}
          />
        </label>
        <label className="block text-sm font-medium text-gray-700">
          Description (optional)
          <input
            className={`${field} mt-1`}
            value={form.description}
            maxLength={500}
            placeholder="Brief description of when to use this template"
            onChange={(event) => setForm({ ...form, description: event.target.value })}
          />
        </label>
        <div>
          <div className="flex items-center justify-between">
            <span className="text-sm font-medium text-gray-700">Sections</span>
            <button
              type="button"
              onClick={() =>
                setForm({ ...form, sections: [...form.sections, { ...EMPTY_SECTION }] })
              }
              className="text-sm font-medium text-blue-600 hover:underline"
            >
              Add section
            </button>
          </div>
          {form.sections.map((section, index) => (
            <fieldset key={index} className="mt-2 space-y-2 rounded-xl border border-gray-200 p-3">
              <div className="flex items-center justify-between">
                <legend className="text-sm font-medium text-gray-900">Section {index + 1}</legend>
                {form.sections.length > 1 && (
                  <button
                    type="button"
                    onClick={() =>
                      setForm({ ...form, sections: form.sections.filter((_, at) => at !== index) })
                    }
                    className="text-xs text-red-600 hover:underline"
                  >
                    Remove
                  </button>
                )}
              </div>
              <input
                className={field}
                aria-label={`Section ${index + 1} title`}
                value={section.title}
                maxLength={100}
                placeholder="Section title"
                onChange={(event) => setSection(index, { title: event.target.value })}
              />
              <textarea
                className={field}
                aria-label={`Section ${index + 1} instructions`}
                rows={3}
                value={section.instructions}
                maxLength={1000}
                placeholder="Instructions for the AI (e.g. Include key points, next steps, and follow-ups)"
                onChange={(event) => setSection(index, { instructions: event.target.value })}
              />
            </fieldset>
          ))}
        </div>
        {error && (
          <p role="alert" className="text-sm text-red-600">
            {error}
          </p>
        )}
        <div className="flex justify-end gap-2">
          <button
            type="button"
            onClick={onClose}
            disabled={saving}
            className="rounded-lg px-4 py-2 text-sm text-gray-700 hover:bg-gray-100 disabled:opacity-50"
          >
            Cancel
          </button>
          <button
            type="submit"
            disabled={saving || !formComplete(form)}
            className="flex items-center gap-2 rounded-lg bg-gray-900 px-4 py-2 text-sm font-medium text-white disabled:opacity-50"
          >
            {saving && <Spinner />}
            {saving
              ? template
                ? 'Saving…'
                : 'Creating…'
              : template
                ? 'Save changes'
                : 'Create template'}
          </button>
        </div>
      </form>
    </Dialog>
  );
}
