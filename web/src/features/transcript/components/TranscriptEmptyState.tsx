// What the Transcript tab shows without segments: still transcribing, failed, or nothing said.
import { Loader2 } from 'lucide-react';

export function TranscriptEmptyState({
  state,
  reason,
}: {
  state: 'processing' | 'error' | 'empty';
  /** The service's words for why transcription failed. */
  reason?: string | undefined;
}) {
  const [title, text] =
    state === 'processing'
      ? ['Transcribing your audio', "We're turning the conversation into searchable text."]
      : state === 'error'
        ? [
            'Transcription unavailable',
            reason ?? "We couldn't transcribe this recording. Please try again.",
          ]
        : ['No Transcript Found.', "There's nothing to transcribe in this recording."];
  return (
    <div
      data-testid="transcript-empty"
      className="flex flex-col items-center justify-center py-16 text-center"
    >
      {state === 'processing' && (
        <Loader2 className="mb-3 h-6 w-6 animate-spin text-[#8E8E93]" aria-hidden="true" />
      )}
      <p className="text-[16px] font-semibold text-[#111111]">{title}</p>
      <p className="mt-1 text-[14px] text-[#8E8E93]">{text}</p>
    </div>
  );
}
