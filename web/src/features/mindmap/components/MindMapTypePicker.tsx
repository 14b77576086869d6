// The choice of map kind in the full-screen view.
import { ChevronDown } from 'lucide-react';
import { usePopup } from '../hooks/usePopup';
import { MIND_MAP_NAMES, type MindMapType } from '../model/types';
import { MindMapTypePreview } from './MindMapTypePreview';

const DESCRIPTIONS: Record<MindMapType, string> = {
  flow: 'Maps conversations as they unfold.',
  context: 'Adds depth with key details.',
  cluster: 'Groups ideas by similarity.',
  speaker: 'Organizes by speaker.',
};

export function MindMapTypePicker({
  types,
  selected,
  onSelect,
}: {
  types: MindMapType[];
  selected: MindMapType | undefined;
  onSelect: (type: MindMapType) => void;
}) {
  const { open, area, toggle, close } = usePopup();
  return (
    <div ref={area} className="relative">
      <button
        type="button"
        aria-label="Select mind map type"
        aria-expanded={open}
        onClick={toggle}
        className="flex items-center gap-2 rounded-full border border-[#E5E7EB] bg-white px-4 py-2 text-[14px] font-medium text-[#111111] hover:bg-[#F9FAFB]"
      >
        {selected ? MIND_MAP_NAMES[selected] : 'Choose template'}
        <ChevronDown aria-hidden className="h-4 w-4" />
      </button>
      {open && (
        <div
          role="dialog"
          data-popup=""
          aria-label="Choose mind map template"
          className="absolute left-0 top-12 z-10 w-[360px] rounded-xl border border-[#E5E7EB] bg-white p-4 shadow-lg"
        >
          <h3 className="text-[15px] font-semibold text-[#111111]">Choose mind map template</h3>
          <p className="mb-3 text-[13px] text-[#6B7280]">Choose the best match for your needs.</p>
          <ul className="flex flex-col gap-1">
            {types.map((type) => (
              <li key={type}>
                <button
                  type="button"
                  aria-pressed={type === selected}
                  onClick={() => {
                    onSelect(type);
                    close();
                  }}
                  className={`flex w-full items-center gap-3 rounded-lg p-2 text-left hover:bg-[#F3F4F6] ${
                    type === selected ? 'bg-[#F3F4F6]' : ''
                  }`}
                >
                  <MindMapTypePreview type={type} />
                  <span className="flex flex-col">
                    <span className="text-[14px] font-medium text-[#111111]">
                      {MIND_MAP_NAMES[type]}
                    </span>
                    <span className="text-[12px] text-[#6B7280]">{DESCRIPTIONS[type]}</span>
                  </span>
                </button>
              </li>
            ))}
          </ul>
        </div>
      )}
    </div>
  );
}
