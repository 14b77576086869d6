// The chat about one recording (fixture "recording-chat"): one session per user and
// recording with its messages, suggested questions, the signed-in answer stream (a summary
// rewrite is sent as ephemeral and never kept) and the shared page's stream, which carries
// no token and is let in by a live share link of the recording. Tests get the fixture's
// scripted answers; while the stand-in processes audio (`make run`) an answer quotes the
// recording's own transcript and says that it comes from the stand-in.
import type { Router } from '../router.ts';
import { bodyJson, data, error } from '../http.ts';
import { fixture, type StandinState } from '../state.ts';
import { chunksOf, EventWriter, pause } from '../sse.ts';
import { answerFromTranscript } from '../processing/answer-from-transcript.ts';
import { notesFromTranscript } from '../processing/notes-from-transcript.ts';
import { recordingsOf, type StandinRecording } from './recordings.ts';
import { segmentsOf } from './speaker-data.ts';
import { lookUpShare } from './shares.ts';

interface StandinRecordingChatMessage {
  id: string;
  sessionId: string;
  role: 'user' | 'assistant';
  content: string;
  createdAt: string;
}

interface StandinRecordingChatSession {
  id: string;
  userId: string;
  recordingId: string;
  title: string | null;
  createdAt: string;
  updatedAt: string;
  lastMessageAt: string | null;
  messages: StandinRecordingChatMessage[];
}

/**
 * normal: the reply in word chunks, then "completed"; slow: the same, one chunk every
 * delayMs (default 300) for a stop or a switch to catch; no-completed: chunks, then the body
 * ends; empty: the body ends without any text; error: an "error" event; http-500: a failed
 * status with an error text.
 */
type Scenario = 'normal' | 'slow' | 'no-completed' | 'empty' | 'error' | 'http-500';

interface RecordingChatFixture {
  scenario: Scenario;
  sharedScenario: Scenario;
  delayMs?: number;
  reply: string;
  rewrite: string;
  sharedReply: string;
  suggestions: Record<string, string[]>;
  sessions: Record<string, StandinRecordingChatSession[]>;
}

let nextId = 1;
const newId = (prefix: string) => `${prefix}-${Date.now().toString(36)}-${nextId++}`;

const settings = (state: StandinState) => fixture<RecordingChatFixture>(state, 'recording-chat');

function sessionsOf(state: StandinState, uid: string): StandinRecordingChatSession[] {
  return (settings(state).sessions[uid] ??= []);
}

function sessionOfRecording(state: StandinState, uid: string, recordingId: string): StandinRecordingChatSession {
  const sessions = sessionsOf(state, uid);
  let session = sessions.find((s) => s.recordingId === recordingId);
  if (!session) {
    const now = new Date().toISOString();
    session = {
      id: newId('rchat'),
      userId: uid,
      recordingId,
      title: null,
      createdAt: now,
      updatedAt: now,
      lastMessageAt: null,
      messages: [],
    };
    sessions.push(session);
  }
  return session;
}

function withoutMessages(session: StandinRecordingChatSession) {
  const { messages: _messages, ...rest } = session;
  return rest;
}

/** Streams `reply` as the scenario says; "message_id" first when `announceId` (the shared stream). */
async function streamReply(
  out: EventWriter,
  scenario: Scenario,
  reply: string,
  delayMs: number,
  ids: { messageId: string; sessionId?: string; announceId: boolean },
): Promise<boolean> {
  const step = async (payload: unknown) => {
    out.send(payload);
    if (delayMs > 0) await pause(delayMs);
  };
  await step({ type: 'connected' });
  if (ids.sessionId) await step({ type: 'session', sessionId: ids.sessionId });
  if (ids.announceId) await step({ type: 'message_id', messageId: ids.messageId });
  if (scenario === 'error') {
    await step({ type: 'error', error: 'The assistant could not answer', errorCode: 'MODEL_ERROR' });
    out.end();
    return false;
  }
  if (scenario !== 'empty') {
    for (const chunk of chunksOf(reply)) {
      if (!out.open) return false;
      await step({ type: 'chunk', content: chunk });
    }
  }
  if (!out.open) return false;
  if (scenario === 'normal' || scenario === 'slow') await step({ type: 'completed', messageId: ids.messageId });
  out.end();
  return scenario !== 'empty';
}

const delayOf = (fix: RecordingChatFixture, scenario: Scenario) => fix.delayMs || (scenario === 'slow' ? 300 : 0);

/** The answer to `question` about `recording`: the fixture's in tests, else one from its transcript. */
function answerOf(state: StandinState, scripted: string, recording: StandinRecording, question: string): string {
  return state.processing === 'audio' ? answerFromTranscript(question, segmentsOf(recording)) : scripted;
}

/** A rewrite of the summary: the fixture's in tests, else the stand-in's own notes of the transcript. */
function rewriteOf(state: StandinState, scripted: string, recording: StandinRecording): string {
  if (state.processing !== 'audio') return scripted;
  const segments = (segmentsOf(recording) ?? []).map((segment, index) => ({
    id: segment.id ?? `seg-${index + 1}`,
    text: segment.text ?? '',
    speaker: segment.speaker ?? '',
    start: segment.start ?? 0,
    end: segment.end ?? 0,
  }));
  return notesFromTranscript(recording.title ?? '', segments).summaryMarkdown;
}

export function registerRecordingChat(router: Router): void {
  const ownedRecording = (state: StandinState, uid: string, id: string) =>
    recordingsOf(state, uid).find((r) => r.id === id);
  const ownsRecording = (state: StandinState, uid: string, id: string) => ownedRecording(state, uid, id) !== undefined;

  router.get('/api/v1/chat/session/:recordingId', ({ req, res, state }) => {
    const id = req.params['recordingId'];
    if (!ownsRecording(state, req.uid!, id)) return error(res, 404, 'Recording not found');
    data(res, { session: withoutMessages(sessionOfRecording(state, req.uid!, id)) });
  });

  router.get('/api/v1/chat/session/:sessionId/messages', ({ req, res, state }) => {
    const session = sessionsOf(state, req.uid!).find((s) => s.id === req.params['sessionId']);
    if (!session) return error(res, 404, 'Session not found');
    data(res, { messages: session.messages });
  });

  router.get('/api/v1/chat/suggestions/:recordingId', ({ req, res, state }) => {
    const id = req.params['recordingId'];
    if (!ownsRecording(state, req.uid!, id)) return error(res, 404, 'Recording not found');
    data(res, { suggestions: settings(state).suggestions[id] ?? [] });
  });

  router.post('/api/v1/chat/message/stream', async ({ req, res, state }) => {
    const body = bodyJson<{ recordingId?: unknown; message?: unknown; sessionId?: unknown; ephemeral?: unknown }>(req);
    const message = typeof body?.message === 'string' ? body.message.trim() : '';
    if (message === '') return error(res, 400, 'Message is required');
    const recordingId = typeof body?.recordingId === 'string' ? body.recordingId : '';
    const recording = ownedRecording(state, req.uid!, recordingId);
    if (!recording) return error(res, 404, 'Recording not found');
    const fix = settings(state);
    if (fix.scenario === 'http-500') return error(res, 500, 'The assistant is unavailable');
    const messageId = newId('rmsg');
    const delay = delayOf(fix, fix.scenario);

    if (body?.ephemeral === true) {
      const rewrite = rewriteOf(state, fix.rewrite, recording);
      await streamReply(new EventWriter(res), fix.scenario, rewrite, delay, { messageId, announceId: false });
      return;
    }
    const session = sessionOfRecording(state, req.uid!, recordingId);
    if (body?.sessionId !== undefined && body.sessionId !== session.id) return error(res, 404, 'Session not found');
    const now = new Date().toISOString();
    session.messages.push({ id: newId('rmsg'), sessionId: session.id, role: 'user', content: message, createdAt: now });
    const announce = body?.sessionId === undefined ? session.id : undefined;
    const reply = answerOf(state, fix.reply, recording, message);
    const done = await streamReply(new EventWriter(res), fix.scenario, reply, delay, {
      messageId,
      sessionId: announce,
      announceId: false,
    });
    if (!done) return;
    const at = new Date().toISOString();
    session.messages.push({
      id: messageId,
      sessionId: session.id,
      role: 'assistant',
      content: reply,
      createdAt: at,
    });
    session.updatedAt = session.lastMessageAt = at;
  });

  router.post(
    '/api/v1/chat/ephemeral/message/stream/shared',
    async ({ req, res, state }) => {
      const body = bodyJson<{ recordingId?: unknown; message?: unknown; shareToken?: unknown; history?: unknown }>(req);
      const message = typeof body?.message === 'string' ? body.message.trim() : '';
      if (message === '') return error(res, 400, 'Message is required');
      const shareToken = typeof body?.shareToken === 'string' ? body.shareToken : '';
      const found = lookUpShare(state, shareToken);
      if (!found.ok) return error(res, found.status, found.message);
      if (found.recording.id !== body?.recordingId) return error(res, 403, 'This link does not share that recording');
      const history = body?.history;
      const wellFormed =
        Array.isArray(history) &&
        history.every((item: unknown) => {
          const entry = item as { role?: unknown; content?: unknown } | null;
          return (
            typeof entry === 'object' &&
            entry !== null &&
            (entry.role === 'user' || entry.role === 'assistant') &&
            typeof entry.content === 'string'
          );
        });
      if (!wellFormed) return error(res, 400, 'history must be a list of {role, content}');
      const fix = settings(state);
      if (fix.sharedScenario === 'http-500') return error(res, 500, 'The assistant is unavailable');
      const reply = answerOf(state, fix.sharedReply, found.recording, message);
      await streamReply(new EventWriter(res), fix.sharedScenario, reply, delayOf(fix, fix.sharedScenario), {
        messageId: newId('smsg'),
        announceId: true,
      });
    },
    { auth: false },
  );
}
