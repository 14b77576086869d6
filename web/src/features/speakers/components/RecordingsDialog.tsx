// The recordings a voice speaks in; choosing one opens its workspace.
import { ChevronRight } from 'lucide-react';
import { useNavigate } from 'react-router';
import { ListSpinner } from '../../../components/speakers/ListSpinner';
import { SpeakerDialogFrame } from '../../../components/speakers/SpeakerDialogFrame';
import { parseServiceDate } from '../../../lib/recordings/model/dates';
import type { Recording } from '../../../lib/recordings/model/types';
import { useSpeakerRecordings } from '../hooks/useSpeakerRecordings';

function shortDate(recording: Recording): string {
  const date = parseServiceDate(recording.recordingAt ?? recording.createdAt);
  return date
    ? date.toLocaleDateString(undefined, { month: 'short', day: 'numeric', year: 'numeric' })
    : '';
}

export function RecordingsDialog({
  speakerName,
  recordingIds,
  onClose,
}: {
  speakerName: string;
  recordingIds: string[];
  onClose: () => void;
}) {
  const navigate = useNavigate();
  const { data: recordings = [], isLoading } = useSpeakerRecordings(recordingIds);
  const count = isLoading || recordings.length === 0 ? recordingIds.length : recordings.length;
  return (
    <SpeakerDialogFrame title={speakerName} onClose={onClose} width="w-[440px]">
      <p className="-mt-2 mb-3 text-center text-[13px] text-[#8E8E93]">
        {count} {count === 1 ? 'recording' : 'recordings'}
      </p>
      {isLoading ? (
        <ListSpinner label="Loading recordings" />
      ) : recordings.length === 0 ? (
        <p className="py-6 text-center text-[13px] text-[#8E8E93]">No recordings found</p>
      ) : (
        <ul className="max-h-[50vh] space-y-1 overflow-y-auto">
          {recordings.map((recording) => (
            <li key={recording.id}>
              <button
                type="button"
                onClick={() => {
                  onClose();
                  void navigate(`/app/recordings/${recording.id}`);
                }}
                className="flex w-full items-center gap-3 rounded-xl bg-white px-3 py-2.5 text-left hover:bg-[#E5E5EA]"
              >
                <span className="min-w-0 flex-1">
                  <span className="block truncate text-[14px] text-[#111111]">
                    {recording.title || 'Untitled'}
                  </span>
                  <span className="block text-[12px] text-[#8E8E93]">{shortDate(recording)}</span>
                </span>
                <ChevronRight className="h-4 w-4 text-[#C7C7CC]" aria-hidden="true" />
              </button>
            </li>
          ))}
        </ul>
      )}
    </SpeakerDialogFrame>
  );
}
