// End-to-end builds only: the running recording's status, length and captions as the
// controller holds them, for desktop tests to read and photograph.
import { useOptionalRecording } from '../../features/recording/hooks/useRecording';

export function E2eCaptions() {
  const recording = useOptionalRecording();
  if (!recording) return <p data-testid="no-recorder">No recording controller</p>;
  return (
    <section className="space-y-2 p-6 text-[13px]">
      <p data-testid="recording-status">
        {recording.status} · {Math.floor(recording.duration / 1000)} s ·{' '}
        {recording.outputDevice?.name ?? 'microphone only'}
      </p>
      <ul data-testid="captions" className="space-y-1">
        {recording.segments.map((segment) => (
          <li key={segment.id} data-source={segment.source} data-final={segment.isFinal}>
            <strong>{segment.speaker}:</strong> {segment.text}
          </li>
        ))}
      </ul>
    </section>
  );
}
