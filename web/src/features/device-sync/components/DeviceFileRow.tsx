// One recording on the device: when it was made, its size, length and name.
import { Check, Loader2, Trash2 } from 'lucide-react';
import { formatDeviceFileDate } from '../format/device-file-date';
import { formatFileSize } from '../format/format-file-size';
import type { DeviceFile } from '../model/types';

// The device records 16 kB of audio a second.
const BYTES_PER_SECOND = 16_000;

/** The length its header gave, else one estimated from the size. */
export function shownSeconds(file: Pick<DeviceFile, 'size' | 'durationSeconds'>): number {
  if (file.durationSeconds !== undefined) return Math.round(file.durationSeconds);
  return Math.floor(file.size / BYTES_PER_SECOND);
}

export function DeviceFileRow({
  file,
  selected,
  deleting,
  deleteDisabled,
  onToggle,
  onDelete,
}: {
  file: DeviceFile;
  selected: boolean;
  deleting: boolean;
  deleteDisabled: boolean;
  onToggle: () => void;
  onDelete: () => void;
}) {
  return (
    <li
      role="option"
      aria-selected={selected}
      data-device-path={file.devicePath}
      onClick={() => {
        if (!deleting) onToggle();
      }}
      className={`flex cursor-pointer items-center gap-3 rounded-xl border px-4 py-3 transition-colors ${
        selected ? 'border-[#111111] bg-[#FAFAFA]' : 'border-[#EBEBEB] hover:bg-[#FAFAFA]'
      }`}
    >
      <span
        aria-hidden
        className={`flex h-5 w-5 shrink-0 items-center justify-center rounded-md border ${
          selected ? 'border-[#111111] bg-[#111111] text-white' : 'border-[#D4D4D4]'
        }`}
      >
        {selected && <Check size={14} strokeWidth={3} />}
      </span>
      <div className="min-w-0 flex-1">
        <p className="truncate text-[14px] font-medium text-[#111111]">
          {formatDeviceFileDate(file)}
        </p>
        <p className="truncate text-[12px] text-[#8A8A8A]">
          {`${formatFileSize(file.size)} • ${shownSeconds(file)}s • ${file.filename}`}
        </p>
      </div>
      <button
        type="button"
        title="Delete file from device"
        aria-label="Delete file from device"
        disabled={deleteDisabled}
        onClick={(event) => {
          event.stopPropagation();
          onDelete();
        }}
        className="rounded-lg p-2 text-[#8A8A8A] hover:bg-[#FEE2E2] hover:text-[#DC2626] disabled:opacity-40"
      >
        {deleting ? <Loader2 size={16} className="animate-spin" /> : <Trash2 size={16} />}
      </button>
    </li>
  );
}
