// The Summary theme picker: "Create new template" first, then the themes and the user's
// templates; a template's row has a menu to edit or delete it.
import { MoreHorizontal, Plus } from 'lucide-react';
import { useState } from 'react';
import type { CustomTemplate } from '../model/custom-templates';
import type { ThemeOption } from '../model/labels';
import { matching, PickerShell, SelectedMark } from './PickerShell';

export interface ThemePickerProps {
  options: ThemeOption[];
  templatesByThemeId: Map<string, CustomTemplate>;
  selectedValue: string;
  onSelect: (option: ThemeOption) => void;
  onClose: () => void;
  onCreateTemplate: () => void;
  onEditTemplate: (template: CustomTemplate) => void;
  onDeleteTemplate: (template: CustomTemplate) => void;
  isLoading?: boolean;
  isUpdating?: boolean;
  isDeleting?: boolean;
}

export function ThemePicker(props: ThemePickerProps) {
  const { options, templatesByThemeId, selectedValue, onSelect, onClose, isUpdating, isDeleting } =
    props;
  const [search, setSearch] = useState('');
  const [menuFor, setMenuFor] = useState<string | null>(null);
  const shown = matching(options, search, (option) => [option.title, option.description]);
  return (
    <PickerShell
      title="Summary Theme"
      search={search}
      onSearch={setSearch}
      onClose={onClose}
      isLoading={props.isLoading}
    >
      <button
        type="button"
        onClick={props.onCreateTemplate}
        className="mb-1 flex w-full items-center gap-2 rounded-lg border border-dashed border-gray-300 px-3 py-2.5 text-sm text-gray-700 hover:bg-gray-50"
      >
        <Plus className="h-4 w-4" aria-hidden />
        Create new template
      </button>
      {shown.map((option) => {
        const template = templatesByThemeId.get(option.id);
        return (
          <div key={option.id} className="relative flex items-center rounded-lg hover:bg-gray-50">
            <button
              type="button"
              disabled={isUpdating}
              onClick={() => onSelect(option)}
              className="flex min-w-0 flex-1 items-center gap-3 px-3 py-2.5 text-left disabled:opacity-50"
            >
              <span className="min-w-0 flex-1">
                <span className="block text-sm font-medium text-gray-900">{option.title}</span>
                <span className="block text-xs text-gray-500">{option.description}</span>
              </span>
              {option.id === selectedValue && <SelectedMark />}
            </button>
            {template && (
              <button
                type="button"
                aria-label="Template actions"
                disabled={isDeleting}
                onClick={() => setMenuFor((open) => (open === option.id ? null : option.id))}
                className="mr-2 rounded p-1 text-gray-500 hover:bg-gray-200 disabled:opacity-50"
              >
                <MoreHorizontal className="h-4 w-4" />
              </button>
            )}
            {template && menuFor === option.id && (
              <div
                role="menu"
                onClick={(event) => event.stopPropagation()}
                className="absolute right-2 top-full z-10 w-40 rounded-lg border border-gray-200 bg-white py-1 shadow-lg"
              >
                <button
                  type="button"
                  role="menuitem"
                  onClick={() => {
                    setMenuFor(null);
                    props.onEditTemplate(template);
                  }}
                  className="block w-full px-3 py-1.5 text-left text-sm hover:bg-gray-50"
                >
                  Edit template
                </button>
                <button
                  type="button"
                  role="menuitem"
                  onClick={() => {
                    setMenuFor(null);
                    props.onDeleteTemplate(template);
                  }}
                  className="block w-full px-3 py-1.5 text-left text-sm text-red-600 hover:bg-red-50"
                >
                  Delete template
                </button>
              </div>
            )}
          </div>
        );
      })}
    </PickerShell>
  );
}
