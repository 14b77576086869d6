// The service's recording records as the interface holds them. Members the service may
// leave out are optional; summaries, action items and mind maps arrive in several shapes
// and are read through the normalisers beside this file.
import type { GradientData } from './gradient';

export interface Tag {
  id: string;
  name: string;
  /** "#" and six hexadecimal digits. */
  color?: string;
}

export type LocalUploadStatus = 'queued' | 'uploading' | 'completed' | 'failed';

/** A list item of the library. */
export interface Recording {
  id: string;
  title?: string | null;
  description?: string | null;
  recordingAt?: string;
  createdAt?: string;
  /** Seconds. */
  duration?: number;
  folder?: unknown;
  gradientData?: GradientData | null;
  summarization?: { summary?: unknown; [key: string]: unknown } | null;
  hasSummarization?: boolean;
  tags?: Tag[] | null;
  calendarEventId?: string | null;
  speakerCount?: number | null;
  recordedBy?: {
    displayName?: string | null;
    email?: string | null;
    profileImageUrl?: string | null;
  };
  /** Built from the upload outbox, not yet on the service. */
  isLocalOnly?: boolean;
  localUploadStatus?: LocalUploadStatus;
  localUploadProgress?: number;
  localError?: string | null;
  localAudioPath?: string;
}

export interface TranscriptSegment {
  id?: string;
  text?: string;
  originalText?: string;
  speaker?: string;
  speakerLabel?: string;
  /** Seconds from the start of the recording. */
  start?: number;
  end?: number;
  [key: string]: unknown;
}

export interface Speaker {
  label?: string;
  name?: string | null;
  speakerProfile?: { name?: string | null } | null;
}

export interface ProcessingStatusValue {
  status?: string;
}

export interface Summarization {
  summarizationId?: string;
  v2?: {
    summary?: unknown;
    actionItems?: unknown;
    mindMap?: unknown;
    flowMindMap?: unknown;
    speakerMindMap?: unknown;
    contextMindMap?: unknown;
    clusterMindMap?: unknown;
    [key: string]: unknown;
  };
  summary?: unknown;
  actionItems?: unknown;
  flowMindMap?: unknown;
  contextMindMap?: unknown;
  clusterMindMap?: unknown;
  speakerMindMap?: unknown;
  processingStatus?: string;
  createdAt?: string;
  updatedAt?: string;
  settings?: {
    themeId?: string;
    theme_id?: string;
    modelId?: string;
    model_id?: string;
    templateName?: string;
    themeName?: string;
  };
  v2ActionItemsStatus?: ProcessingStatusValue;
  v2MindMapStatus?: ProcessingStatusValue;
  contextMindMapStatus?: ProcessingStatusValue;
  clusterMindMapStatus?: ProcessingStatusValue;
  speakerMindMapStatus?: ProcessingStatusValue;
  [key: string]: unknown;
}

/** One recording in full. */
export interface RecordingDetail {
  recording: {
    id: string;
    title?: string | null;
    description?: string | null;
    duration?: number;
    /** Storage file name of the audio; its last dot-separated part is the extension. */
    path?: string;
    recordingAt?: string;
    createdAt?: string;
    calendarEventId?: string | null;
    recordingType?: string;
    processingStatus?: string;
    [key: string]: unknown;
  };
  transcription?: {
    transcription?: string | { segments?: TranscriptSegment[] } | null;
    processingStatus?: string;
  } | null;
  summarizations?: Record<string, Summarization> | null;
  speakers?: Record<string, Speaker> | null;
  tags?: Tag[] | null;
  metadata?: {
    isProcessingSummarization?: boolean;
    summarizationStatus?: string;
    isProcessingTranscription?: boolean;
    transcriptionStatus?: string;
    hasSummary?: boolean;
    /** The service's plain words for why processing failed. */
    failureReason?: string;
  } | null;
  calendarEvent?: unknown;
  [key: string]: unknown;
}

/** A normalised action item. */
export interface ActionItem {
  id: string;
  title: string;
  actionType?: string;
  description?: string;
  preview?: string;
  owner?: string;
  dueDate?: string;
  status?: string;
  /** Absent on items made from plain text lines. */
  children?: ActionItem[];
}

export type SummaryBlock =
  { type: 'paragraph' | 'heading' | 'raw'; text: string } | { type: 'list'; items: string[] };

export interface SpeakerEntry {
  speakerId: string;
  label: string;
  displayName: string;
  aliases: string[];
}
