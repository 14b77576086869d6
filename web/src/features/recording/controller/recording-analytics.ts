// The controller's product-analytics events and their properties.
import { analytics } from '../../../lib/analytics/analytics';
import { AnalyticsEvents } from '../../../lib/analytics/events';
import type { RecordingResult } from '../session/recording-session';

export const TRANSCRIPTION_SERVICE = 'deepgram';

const seconds = (ms: number) => Math.floor(ms / 1000);

export const recordingAnalytics = {
  started(input: string | undefined, output: string | undefined) {
    analytics.track(AnalyticsEvents.RECORDING_STARTED, {
      transcription_service: TRANSCRIPTION_SERVICE,
      input_device_type: input,
      output_device_type: output,
      has_system_audio: Boolean(output),
      echo_safe_mode: false,
    });
    analytics.track(AnalyticsEvents.TRANSCRIPTION_SERVICE_AB_TEST, {
      transcription_service: TRANSCRIPTION_SERVICE,
    });
  },
  startFailed(message: string) {
    analytics.track(AnalyticsEvents.RECORDING_ERROR, {
      transcription_service: TRANSCRIPTION_SERVICE,
      error_message: message,
    });
  },
  paused(duration: number) {
    analytics.track(AnalyticsEvents.RECORDING_PAUSED, { duration_seconds: seconds(duration) });
  },
  resumed(duration: number) {
    analytics.track(AnalyticsEvents.RECORDING_RESUMED, { duration_seconds: seconds(duration) });
  },
  stopped(result: RecordingResult, segmentCount: number) {
    analytics.track(AnalyticsEvents.RECORDING_STOPPED, {
      duration_seconds: seconds(result.duration),
      segment_count: segmentCount,
      file_size_bytes: result.mergedAudio.size,
      audio_save_mode: 'merged',
      echo_safe_mode: false,
      suppressed_echo_segments: 0,
    });
  },
  discarded(duration: number, segmentCount: number) {
    analytics.track(AnalyticsEvents.RECORDING_DISCARDED, {
      duration_seconds: seconds(duration),
      segment_count: segmentCount,
    });
  },
  uploadStarted(recordingId: string, result: RecordingResult) {
    analytics.track(AnalyticsEvents.RECORDING_UPLOAD_STARTED, {
      recording_id: recordingId,
      file_size_bytes: result.mergedAudio.size,
      duration_seconds: seconds(result.duration),
      source: 'recording',
      audio_save_mode: result.audioSaveMode,
      echo_safe_mode: result.echoRiskMode,
      suppressed_echo_segments: result.suppressedEchoSegments,
    });
  },
  uploadFailed(recordingId: string, message: string) {
    analytics.track(AnalyticsEvents.RECORDING_UPLOAD_FAILED, {
      recording_id: recordingId,
      error_message: message,
      source: 'recording',
    });
  },
};
