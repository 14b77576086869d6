// "Download Conversation": which parts of the recording to download and in which format.
// A part the recording does not have cannot be chosen.
import { useState } from 'react';
import { Modal, primaryButton, secondaryButton } from '../../../components/Modal';
import type { ConversationParts } from '../actions/conversation-download';
import type { DocumentFormat } from '../model/types';

const PARTS: { key: keyof ConversationParts; label: string }[] = [
  { key: 'summary', label: 'Summary' },
  { key: 'transcript', label: 'Transcript' },
  { key: 'actionItems', label: 'Action Items' },
  { key: 'mindMap', label: 'Mind Map' },
];
const FORMATS: DocumentFormat[] = ['pdf', 'docx', 'txt', 'md'];

export function DownloadConversationDialog({
  available,
  format,
  onFormatChange,
  onDownload,
  onClose,
}: {
  /** What the recording has: each part starts checked when it exists. */
  available: ConversationParts;
  format: DocumentFormat;
  onFormatChange: (format: DocumentFormat) => void;
  onDownload: (parts: ConversationParts) => void;
  onClose: () => void;
}) {
  const [parts, setParts] = useState<ConversationParts>(available);
  const anything = PARTS.some(({ key }) => parts[key] && available[key]);
  return (
    <Modal title="Download Conversation" onClose={onClose}>
      <p className="mt-1 text-[13px] text-[#6B7280]">Choose which items to download.</p>
      <div className="mt-4 space-y-2">
        {PARTS.map(({ key, label }) => (
          <label
            key={key}
            className={`flex items-center gap-2 text-[14px] ${available[key] ? 'text-[#111111]' : 'text-[#B0B0B0]'}`}
          >
            <input
              type="checkbox"
              checked={parts[key] && available[key]}
              disabled={!available[key]}
              onChange={(event) =>
                setParts((current) => ({ ...current, [key]: event.target.checked }))
              }
            />
            {label}
          </label>
        ))}
      </div>
      <label className="mt-4 flex items-center gap-2 text-[13px] text-[#6B7280]">
        Format:
        <select
          value={format}
          onChange={(event) => onFormatChange(event.target.value as DocumentFormat)}
          className="rounded-md border border-[#E5E5E5] px-2 py-1 text-[13px] text-[#111111]"
        >
          {FORMATS.map((each) => (
            <option key={each} value={each}>
              {each}
            </option>
          ))}
        </select>
      </label>
      <div className="mt-6 flex justify-end gap-2">
        <button type="button" className={secondaryButton} onClick={onClose}>
          Cancel
        </button>
        <button
          type="button"
          className={primaryButton}
          disabled={!anything}
          onClick={() => onDownload(parts)}
        >
          Download
        </button>
      </div>
    </Modal>
  );
}
