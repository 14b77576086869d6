// What a stopped session hands over: the file its tracks became and the captions heard.
import type { AssembledWav } from '../audio/assemble-wav';
import { pcmDurationMs, WAV_MIME_TYPE } from '../audio/wav';
import type { LiveCaptionSegment } from '../captions/caption-types';
import type { RecordingResult } from './session-types';

const TAG = '[RecordingSession]';

export interface StoppedSession {
  sessionId: string;
  folder: string;
  segments: LiveCaptionSegment[];
  startTime: number;
  endTime: number;
}

/** False for a recording that ended before any audio came: there is nothing to keep. */
export function holdsAudio(result: RecordingResult): boolean {
  return result.mergedAudio.inputBytes > 0 || result.mergedAudio.outputBytes > 0;
}

export function recordingResult(session: StoppedSession, merged: AssembledWav): RecordingResult {
  // What the file holds: a capture the sound server took away and never gave back left
  // less audio than the clock ran.
  const duration = pcmDurationMs(Math.max(merged.inputBytes, merged.outputBytes));
  const result: RecordingResult = {
    sessionId: session.sessionId,
    duration,
    segments: [...session.segments],
    mergedAudio: { ...merged, type: WAV_MIME_TYPE },
    folder: session.folder,
    audioSaveMode: 'merged',
    echoRiskMode: false,
    suppressedEchoSegments: 0,
    startTime: session.startTime,
    endTime: session.endTime,
  };
  console.log(`${TAG} Session stopped:`, {
    duration,
    segments: result.segments.length,
    inputBytes: merged.inputBytes,
    outputBytes: merged.outputBytes,
    mergedBytes: merged.size,
    audioSaveMode: 'merged',
    echoRiskMode: false,
    suppressedEchoSegments: 0,
  });
  return result;
}
