import { Download } from 'lucide-react';
import { usePopup } from '../hooks/usePopup';
import { DOWNLOAD_ITEMS, type MindMapFormat } from '../export/formats';

export function DownloadMenu({
  disabled,
  onChoose,
}: {
  disabled: boolean;
  onChoose: (format: MindMapFormat) => void;
}) {
  const { open, area, toggle, close } = usePopup();
  return (
    <div ref={area} className="relative">
      <button
        type="button"
        aria-label="Download mind map"
        aria-haspopup="menu"
        aria-expanded={open}
        disabled={disabled}
        onClick={toggle}
        className="flex h-9 w-9 items-center justify-center rounded-full border border-[#E5E7EB] bg-white text-[#111111] hover:bg-[#F9FAFB] disabled:opacity-50"
      >
        <Download aria-hidden className="h-4 w-4" />
      </button>
      {open && (
        <div
          role="menu"
          data-popup=""
          className="absolute right-0 top-11 z-10 w-44 rounded-lg border border-[#E5E7EB] bg-white py-1 shadow-lg"
        >
          {DOWNLOAD_ITEMS.map(({ format, label }) => (
            <button
              key={format}
              type="button"
              role="menuitem"
              onClick={() => {
                close();
                onChoose(format);
              }}
              className="block w-full px-3 py-2 text-left text-[14px] text-[#111111] hover:bg-[#F3F4F6]"
            >
              {label}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
