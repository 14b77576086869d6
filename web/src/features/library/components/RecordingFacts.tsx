// The line under a recording's title: the time of day, the length in words, optionally
// the number of speakers, and the first label with how many more there are.
import { formatDurationWords, formatTimeOfDay } from '../../../lib/recordings/model/dates';
import type { Recording } from '../../../lib/recordings/model/types';

export function RecordingFacts({
  recording,
  withSpeakers = false,
}: {
  recording: Recording;
  withSpeakers?: boolean;
}) {
  const duration = formatDurationWords(recording.duration);
  const speakers = withSpeakers ? recording.speakerCount : null;
  const [firstTag, ...otherTags] = recording.tags ?? [];
  return (
    <p className="mt-0.5 flex items-center gap-1.5 truncate text-[12px] text-[#8A8A8A]">
      <span>{formatTimeOfDay(recording.recordingAt || recording.createdAt)}</span>
      {duration && <Fact>{duration}</Fact>}
      {typeof speakers === 'number' && speakers > 0 && (
        <Fact>
          {speakers} {speakers === 1 ? 'speaker' : 'speakers'}
        </Fact>
      )}
      {firstTag && (
        <span className="ml-0.5 rounded-full bg-[#F0F0F0] px-2 py-px text-[11px] text-[#555555]">
          {firstTag.name}
          {otherTags.length > 0 ? ` +${otherTags.length}` : ''}
        </span>
      )}
    </p>
  );
}

/** One more fact after a dot, spaced like the gap before it. */
function Fact({ children }: { children: React.ReactNode }) {
  return (
    <>
      <span aria-hidden="true">·</span>
      <span>{children}</span>
    </>
  );
}
