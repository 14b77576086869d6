// The assistant chat over all recordings (fixture "global-chat": uid → conversations, each
// with its messages) and its streamed answers. How the next answer streams is set by the
// fixture "chat-stream" (see answerScenarios): tests pick a scenario through the control API.
// While the stand-in processes audio (`make run`) the answer quotes the user's own
// transcripts and says that it comes from the stand-in.
import type { Router } from '../router.ts';
import { bodyJson, data, error } from '../http.ts';
import { fixture, type StandinState } from '../state.ts';
import { chunksOf, EventWriter, pause } from '../sse.ts';
import { answerFromRecordings } from '../processing/answer-from-transcript.ts';
import { recordingsOf } from './recordings.ts';
import { segmentsOf } from './speaker-data.ts';

export interface StandinChatMessage {
  id: string;
  sessionId: string;
  role: 'user' | 'assistant';
  content: string;
  createdAt: string;
  feedback?: string | null;
  [extra: string]: unknown;
}

export interface StandinChatSession {
  id: string;
  title: string | null;
  createdAt: string;
  updatedAt: string;
  lastMessageAt: string | null;
  lastMessagePreview: string | null;
  lastMessageRole: string | null;
  messages: StandinChatMessage[];
}

/** The fixture "chat-stream". */
export interface StreamSettings {
  scenario: AnswerScenario;
  /** The answer's text; chunks are cut from it. */
  reply: string;
  /** Pause between events in ms. */
  delayMs?: number;
  /** Tool invocations reported before the answer (tool_started, then tool_finished). */
  invocations?: Record<string, unknown>[];
  /** The "sources" event's recordings. */
  sources?: Record<string, unknown>[];
  title?: string;
}

/**
 * normal: the whole reply in chunks, "completed" with its id and full text;
 * tail-in-full-text: chunks "Hel" and "lo", then "completed" with fullText "Hello world";
 * no-completed: chunks, then the body ends; token-limit: an "error" event
 * TOKEN_LIMIT_EXCEEDED; http-500: a failed status; slow: one word every delayMs (default
 * 400) for a stop to catch; split-utf8: "Grüße 😀" with the bytes of each character cut
 * across two writes.
 */
export type AnswerScenario =
  'normal' | 'tail-in-full-text' | 'no-completed' | 'token-limit' | 'http-500' | 'slow' | 'split-utf8';

let nextId = 1;
const newId = (prefix: string) => `${prefix}-${Date.now().toString(36)}-${nextId++}`;

function sessionsOf(state: StandinState, uid: string): StandinChatSession[] {
  const all = fixture<Record<string, StandinChatSession[]>>(state, 'global-chat');
  return (all[uid] ??= []);
}

function findSession(state: StandinState, uid: string, id: string): StandinChatSession | undefined {
  return sessionsOf(state, uid).find((session) => session.id === id);
}

function findMessage(state: StandinState, uid: string, id: string): StandinChatMessage | undefined {
  for (const session of sessionsOf(state, uid)) {
    const message = session.messages.find((m) => m.id === id);
    if (message) return message;
  }
  return undefined;
}

const sortTime = (s: StandinChatSession) => Date.parse(s.lastMessageAt ?? s.updatedAt) || 0;

function summary(session: StandinChatSession) {
  const { messages, ...rest } = session;
  return { ...rest, messageCount: messages.length };
}

export function registerGlobalChat(router: Router): void {
  router.get('/api/v1/global-chat/sessions', ({ req, res, state }) => {
    const limit = Math.max(1, Number(req.query.get('limit') ?? 50) || 50);
    const offset = Math.max(0, Number(req.query.get('offset') ?? 0) || 0);
    const sorted = [...sessionsOf(state, req.uid!)].sort((a, b) => sortTime(b) - sortTime(a));
    const page = sorted.slice(offset, offset + limit).map(summary);
    data(res, { sessions: page, pagination: { total: sorted.length, hasMore: offset + page.length < sorted.length } });
  });

  router.get('/api/v1/global-chat/session/:id/messages', ({ req, res, state }) => {
    const session = findSession(state, req.uid!, req.params['id']);
    if (!session) return error(res, 404, 'Session not found');
    const limit = Math.max(1, Number(req.query.get('limit') ?? 200) || 200);
    data(res, { messages: session.messages.slice(-limit) });
  });

  router.delete('/api/v1/global-chat/session/:id', ({ req, res, state }) => {
    const sessions = sessionsOf(state, req.uid!);
    const index = sessions.findIndex((s) => s.id === req.params['id']);
    if (index < 0) return error(res, 404, 'Session not found');
    sessions.splice(index, 1);
    data(res, { deleted: true });
  });

  router.post('/api/v1/global-chat/session/:id/rename', ({ req, res, state }) => {
    const session = findSession(state, req.uid!, req.params['id']);
    const title = bodyJson<{ title?: unknown }>(req)?.title;
    if (!session) return error(res, 404, 'Session not found');
    if (typeof title !== 'string' || title.trim() === '') return error(res, 400, 'Title is required');
    session.title = title.trim();
    data(res, { session: summary(session) });
  });

  router.post('/api/v1/global-chat/message/:id/feedback', ({ req, res, state }) => {
    const message = findMessage(state, req.uid!, req.params['id']);
    const body = bodyJson<{ feedbackType?: unknown }>(req);
    if (!message) return error(res, 404, 'Message not found');
    const type = body?.feedbackType;
    if (type !== null && type !== 'thumbs_up' && type !== 'thumbs_down' && type !== 'copy')
      return error(res, 400, 'Invalid feedbackType');
    if (type !== 'copy') message.feedback = type;
    data(res, { ok: true });
  });

  router.post('/api/v1/global-chat/message/stream', async ({ req, res, state }) => {
    const body = bodyJson<{ message?: unknown; sessionId?: unknown }>(req);
    if (typeof body?.message !== 'string' || body.message.trim() === '') return error(res, 400, 'Message is required');
    const settings = fixture<StreamSettings>(state, 'chat-stream');
    if (settings.scenario === 'http-500') return error(res, 500, 'The assistant is unavailable');

    const uid = req.uid!;
    const now = new Date().toISOString();
    let session = typeof body.sessionId === 'string' ? findSession(state, uid, body.sessionId) : undefined;
    if (typeof body.sessionId === 'string' && !session) return error(res, 404, 'Session not found');
    const isNew = !session;
    if (!session) {
      session = {
        id: newId('chat'),
        title: null,
        createdAt: now,
        updatedAt: now,
        lastMessageAt: now,
        lastMessagePreview: null,
        lastMessageRole: null,
        messages: [],
      };
      sessionsOf(state, uid).push(session);
    }
    session.messages.push({
      id: newId('msg'),
      sessionId: session.id,
      role: 'user',
      content: body.message.trim(),
      createdAt: now,
    });

    const out = new EventWriter(res);
    const delay = settings.delayMs ?? (settings.scenario === 'slow' ? 400 : 0);
    const step = async (payload: unknown) => {
      out.send(payload);
      if (delay > 0) await pause(delay);
    };
    await step({ type: 'connected' });
    if (isNew) await step({ type: 'session', sessionId: session.id });

    if (settings.scenario === 'token-limit') {
      await step({
        type: 'error',
        errorCode: 'TOKEN_LIMIT_EXCEEDED',
        error: 'This conversation is too long',
        limit: 100000,
        currentUsage: 100250,
      });
      return out.end();
    }
    for (const invocation of settings.invocations ?? []) {
      await step({ type: 'tool_started', invocation: { ...invocation, status: 'running', result: undefined } });
      await step({ type: 'tool_finished', invocation: { ...invocation, status: 'completed' } });
    }
    if (settings.sources) await step({ type: 'sources', sources: settings.sources });

    let reply =
      state.processing === 'audio'
        ? answerFromRecordings(
            body.message,
            recordingsOf(state, uid).map((recording) => ({ title: recording.title, segments: segmentsOf(recording) })),
          )
        : settings.reply;
    if (settings.scenario === 'tail-in-full-text') {
      reply = 'Hello world';
      await step({ type: 'chunk', content: 'Hel' });
      await step({ type: 'chunk', content: 'lo' });
    } else if (settings.scenario === 'split-utf8') {
      reply = 'Grüße 😀';
      const bytes = Buffer.from(`data: ${JSON.stringify({ type: 'chunk', content: reply })}\n\n`, 'utf8');
      const cut = bytes.indexOf(Buffer.from('😀', 'utf8')) + 2;
      out.raw(bytes.subarray(0, cut));
      await pause(50);
      out.raw(bytes.subarray(cut));
    } else {
      for (const chunk of chunksOf(reply)) {
        if (!out.open) break;
        await step({ type: 'chunk', content: chunk });
      }
    }
    if (!out.open) return;
    const answer: StandinChatMessage = {
      id: newId('msg'),
      sessionId: session.id,
      role: 'assistant',
      content: reply,
      createdAt: new Date().toISOString(),
      feedback: null,
    };
    if (settings.sources) answer['sourceRecordings'] = settings.sources;
    session.messages.push(answer);
    session.updatedAt = session.lastMessageAt = answer.createdAt;
    session.lastMessagePreview = reply.slice(0, 200);
    session.lastMessageRole = 'assistant';
    if (isNew) {
      session.title = settings.title ?? body.message.trim().slice(0, 40);
      await step({ type: 'title_generated', sessionId: session.id, title: session.title });
    }
    if (settings.scenario !== 'no-completed') await step({ type: 'completed', messageId: answer.id, fullText: reply });
    out.end();
  });
}
