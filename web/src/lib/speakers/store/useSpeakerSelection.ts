// Which transcript segments a speaker change applies to, and which speaker is chosen for
// them. A preselection names a label and follows the speaker list as it changes; a choice
// names a speaker id.
import { useCallback, useMemo, useState } from 'react';
import type { TranscriptSpeaker } from '../transcript-speaker';

type SpeakerChoice = { label: string } | { speakerId: string } | null;

export function useSpeakerSelection(speakers: TranscriptSpeaker[]) {
  const [selectedSegmentIndices, setSelectedSegmentIndices] = useState<number[]>([]);
  const [choice, setChoice] = useState<SpeakerChoice>(null);

  const selectedSpeakerId = useMemo(() => {
    if (!choice) return null;
    if ('speakerId' in choice) return choice.speakerId;
    const { label } = choice;
    return (
      speakers.find((speaker) => speaker.label === label || speaker.speakerId === label)
        ?.speakerId ?? null
    );
  }, [choice, speakers]);

  const selectSegments = useCallback((indices: number[], label?: string | null) => {
    setSelectedSegmentIndices(indices);
    setChoice(label ? { label } : null);
  }, []);

  const clearSelection = useCallback(() => {
    setSelectedSegmentIndices([]);
    setChoice(null);
  }, []);

  const setSelectedSpeakerId = useCallback(
    (speakerId: string | null) => setChoice(speakerId ? { speakerId } : null),
    [],
  );

  return {
    selectedSegmentIndices,
    selectedSpeakerId,
    selectSegments,
    clearSelection,
    setSelectedSegmentIndices,
    setSelectedSpeakerId,
  };
}

export type SpeakerSelection = ReturnType<typeof useSpeakerSelection>;
