// The palette's task search: the tasks list by day, narrowed by the palette's field.
import { TaskList } from '../../features/tasks/components/TaskList';
import { listKeyHandler, PaletteField } from './PaletteField';
import type { SearchViewProps } from './palette-views';

export function ActionsView({ input, closing, onInput, onBack }: Omit<SearchViewProps, 'onDone'>) {
  return (
    <>
      <PaletteField
        value={input}
        placeholder="Search actions"
        closing={closing}
        onChange={onInput}
        onBack={onBack}
        onKeyDown={listKeyHandler({
          input,
          count: 0,
          highlight: -1,
          setHighlight: () => undefined,
          onEnter: () => undefined,
          onEscape: onBack,
          onEmptyDelete: onBack,
        })}
      />
      <div className="h-[420px] overflow-y-auto">
        <TaskList
          showHeader={false}
          showSearch={false}
          showDateHeaders
          externalSearchQuery={input}
        />
      </div>
    </>
  );
}
