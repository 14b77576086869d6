// The palette's first view: the ways into its three searches, narrowed by the field.
import { ChevronRight } from 'lucide-react';
import { filterRootItems, type PaletteView } from './palette-views';
import { PaletteEmpty, PaletteHeading } from './PaletteEmpty';
import { listKeyHandler, PaletteField } from './PaletteField';
import { useHighlight } from './useHighlight';

export function RootView({
  input,
  closing,
  onInput,
  onOpenView,
  onClose,
}: {
  input: string;
  closing: boolean;
  onInput: (text: string) => void;
  onOpenView: (view: PaletteView) => void;
  onClose: () => void;
}) {
  const items = filterRootItems(input);
  const [highlight, setHighlight] = useHighlight(
    items.map((item) => item.view).join(),
    items.length,
  );
  return (
    <>
      <PaletteField
        value={input}
        placeholder="Type an action or search"
        closing={closing}
        onChange={onInput}
        onKeyDown={listKeyHandler({
          input,
          count: items.length,
          highlight,
          setHighlight,
          onEnter: (index) => {
            const item = items[index];
            if (item) onOpenView(item.view);
          },
          onEscape: onClose,
        })}
      />
      <div role="listbox" aria-label="Actions" className="max-h-[360px] overflow-y-auto py-2">
        {items.length === 0 ? (
          <PaletteEmpty text="No results found" />
        ) : (
          <>
            <PaletteHeading text="Search" />
            {items.map((item, index) => (
              <div
                key={item.view}
                role="option"
                aria-selected={index === highlight}
                onMouseEnter={() => setHighlight(index)}
                onClick={() => onOpenView(item.view)}
                className={`mx-2 flex cursor-pointer items-center gap-3 rounded-lg px-3 py-2.5 text-[14px] text-[#111111] ${
                  index === highlight ? 'bg-[#F2F2F2]' : ''
                }`}
              >
                <span className="flex-1">{item.label}</span>
                <ChevronRight aria-hidden className="h-4 w-4 text-[#9A9A9A]" />
              </div>
            ))}
          </>
        )}
      </div>
    </>
  );
}
