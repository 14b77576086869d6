// The transcript-edit service: a recording's speakers (create, rename, delete, merge,
// replace) and its segments (text and speaker edits in a batch, replacing a range).
import { randomBytes } from 'node:crypto';
import type { Router, RouteContext } from '../router.ts';
import { bodyJson, error, json } from '../http.ts';
import type { StandinRecording } from './recordings.ts';
import {
  entryName,
  entrySpeakerId,
  findRecording,
  isText,
  librarySpeakersOf,
  moveSpeakerInNotes,
  relabel,
  renameSpeakerNodes,
  renameSpeakerNodesOfUser,
  segmentKey,
  segmentsOf,
  setEntryName,
  speakerMapOf,
  speakersFixture,
  entriesOfVoice,
  type Segment,
  type SpeakerEntry,
} from './speaker-data.ts';

type Handler = (context: RouteContext, recording: StandinRecording) => void;

/** The handler runs only for a recording of the signed-in user. */
function withRecording(handler: Handler) {
  return (context: RouteContext) => {
    const recording = findRecording(context.state, context.req.uid!, context.req.params['id']);
    if (!recording) return error(context.res, 404, 'Recording not found');
    handler(context, recording);
  };
}

function findEntry(map: Record<string, SpeakerEntry>, speakerId: string): [string, SpeakerEntry] | undefined {
  return Object.entries(map).find(([key, entry]) => entrySpeakerId(key, entry) === speakerId);
}

function listEntry(key: string, entry: SpeakerEntry) {
  const label = entry.label ?? key;
  return {
    id: entrySpeakerId(key, entry),
    speakerId: entrySpeakerId(key, entry),
    label,
    name: entryName(entry),
    source: entry.source ?? (label.startsWith('USER_SPEAKER_') ? 'user' : 'seed'),
    createdAt: entry.createdAt ?? '2025-06-01T00:00:00.000Z',
  };
}

/**
 * A speaker whose every segment went to one other speaker in a batch has been replaced by
 * that speaker, in the notes as in the transcript.
 */
function moveEmptiedSpeakers(recording: StandinRecording, before: string[], segments: Segment[]): void {
  const after = segments.map(segmentKey);
  const targets = new Map<string, Set<string>>();
  before.forEach((label, index) => {
    if (label && label !== after[index])
      (targets.get(label) ?? targets.set(label, new Set()).get(label)!).add(after[index]);
  });
  for (const [label, to] of targets) {
    const [target] = [...to];
    if (to.size === 1 && target && !after.includes(label)) moveSpeakerInNotes(recording, [label], target);
  }
}

export function registerTranscriptEdit(router: Router): void {
  const v2 = '/api/v2/transcript-edit/:id';

  router.get(
    `${v2}/speakers`,
    withRecording(({ res }, recording) =>
      json(res, 200, {
        success: true,
        speakers: Object.entries(speakerMapOf(recording)).map(([key, entry]) => listEntry(key, entry)),
      }),
    ),
  );

  router.post(
    `${v2}/speaker`,
    withRecording(({ req, res, state }, recording) => {
      const { speakerId, speakerLabel, speakerName } =
        bodyJson<{ speakerId?: unknown; speakerLabel?: unknown; speakerName?: unknown }>(req) ?? {};
      if (!isText(speakerId) || !isText(speakerLabel) || !isText(speakerName))
        return error(res, 400, 'speakerId, speakerLabel and speakerName are required');
      const map = speakerMapOf(recording);
      if (map[speakerLabel] || findEntry(map, speakerId)) return error(res, 409, 'Speaker already exists');
      const createdAt = new Date().toISOString();
      map[speakerLabel] = { label: speakerLabel, speakerId, source: 'user', createdAt };
      setEntryName(map[speakerLabel], speakerName);
      const library = librarySpeakersOf(state, req.uid!);
      if (!library.some((voice) => voice.speakerId === speakerId))
        library.push({ speakerId, name: speakerName, createdAt });
      json(res, 201, { success: true, speaker: { speakerId, label: speakerLabel, name: speakerName } });
    }),
  );

  router.put(
    `${v2}/speaker/:speakerId/rename`,
    withRecording(({ req, res, state }, recording) => {
      const { newName, scope } = bodyJson<{ newName?: unknown; scope?: unknown }>(req) ?? {};
      if (!isText(newName)) return error(res, 400, 'newName is required');
      if (scope !== undefined && scope !== 'recording' && scope !== 'global')
        return error(res, 400, 'scope must be "recording" or "global"');
      const found = findEntry(speakerMapOf(recording), req.params['speakerId']);
      if (!found) return error(res, 404, 'Speaker not found');
      const [key, entry] = found;
      const name = newName.trim();
      const library = librarySpeakersOf(state, req.uid!);
      // A name the user already gave another voice links this speaker to that voice.
      const known = library.find(
        (voice) => voice.speakerId !== entrySpeakerId(key, entry) && voice.name?.toLowerCase() === name.toLowerCase(),
      );
      if (known) {
        entry.speakerId = known.speakerId;
        setEntryName(entry, known.name);
      } else if (scope === 'global') {
        const id = entrySpeakerId(key, entry);
        for (const same of entriesOfVoice(state, req.uid!, id)) setEntryName(same, name);
        const voice = library.find((candidate) => candidate.speakerId === id);
        if (voice) voice.name = name;
      } else {
        setEntryName(entry, name);
      }
      renameSpeakerNodesOfUser(state, req.uid!);
      json(res, 200, {
        success: true,
        speaker: {
          speakerId: entrySpeakerId(key, entry),
          label: entry.label ?? key,
          name: entryName(entry),
          type: entry.source ?? 'seed',
        },
      });
    }),
  );

  router.delete(
    `${v2}/speaker-by-label/:label`,
    withRecording(({ req, res }, recording) => {
      const map = speakerMapOf(recording);
      const label = req.params['label'];
      const key = Object.keys(map).find((candidate) => (map[candidate].label ?? candidate) === label);
      if (key === undefined) return error(res, 404, 'Speaker not found');
      delete map[key];
      relabel(segmentsOf(recording) ?? [], [label], '');
      json(res, 200, { success: true });
    }),
  );

  router.post(
    `${v2}/speakers/merge-by-label`,
    withRecording(({ req, res }, recording) => {
      const { sourceSpeakerLabels, targetSpeakerLabel } =
        bodyJson<{ sourceSpeakerLabels?: unknown; targetSpeakerLabel?: unknown }>(req) ?? {};
      if (!isText(targetSpeakerLabel) || !Array.isArray(sourceSpeakerLabels) || !sourceSpeakerLabels.every(isText))
        return error(res, 400, 'sourceSpeakerLabels and targetSpeakerLabel are required');
      const map = speakerMapOf(recording);
      const labels = sourceSpeakerLabels;
      if (!map[targetSpeakerLabel] || labels.some((label) => !map[label])) return error(res, 404, 'Speaker not found');
      for (const label of labels) if (label !== targetSpeakerLabel) delete map[label];
      relabel(segmentsOf(recording) ?? [], labels, targetSpeakerLabel);
      moveSpeakerInNotes(
        recording,
        labels.filter((label) => label !== targetSpeakerLabel),
        targetSpeakerLabel,
      );
      json(res, 200, { success: true });
    }),
  );

  router.put(
    `${v2}/speaker/replace`,
    withRecording(({ req, res }, recording) => {
      const { oldSpeakerId, newSpeakerId, newSpeakerName } =
        bodyJson<{ oldSpeakerId?: unknown; newSpeakerId?: unknown; newSpeakerName?: unknown }>(req) ?? {};
      if (!isText(oldSpeakerId) || !isText(newSpeakerId))
        return error(res, 400, 'oldSpeakerId and newSpeakerId are required');
      const map = speakerMapOf(recording);
      const old = findEntry(map, oldSpeakerId);
      if (!old) return error(res, 404, 'Speaker not found');
      const target = findEntry(map, newSpeakerId);
      if (target) {
        const to = target[1].label ?? target[0];
        relabel(segmentsOf(recording) ?? [], [old[1].label ?? old[0], oldSpeakerId], to);
        moveSpeakerInNotes(recording, [old[1].label ?? old[0]], to);
      } else {
        old[1].speakerId = newSpeakerId;
        if (isText(newSpeakerName)) setEntryName(old[1], newSpeakerName);
        renameSpeakerNodes(recording);
      }
      json(res, 200, { success: true });
    }),
  );

  router.post(
    '/api/v1/transcript-edit/:id/batch',
    withRecording(({ req, res }, recording) => {
      const segments = segmentsOf(recording);
      if (!segments) return error(res, 409, 'The transcript has no segments');
      const { actions } = bodyJson<{ actions?: unknown }>(req) ?? {};
      if (!Array.isArray(actions) || actions.length === 0) return error(res, 400, 'actions are required');
      const map = speakerMapOf(recording);
      const planned: (() => void)[] = [];
      for (const action of actions as Record<string, unknown>[]) {
        const index = action['segmentIndex'];
        if (typeof index !== 'number' || !Number.isInteger(index) || index < 0 || index >= segments.length)
          return error(res, 400, 'segmentIndex out of range');
        const segment = segments[index];
        if (action['type'] === 'edit_text' && isText(action['text'])) {
          const text = action['text'];
          planned.push(() => (segment.text = text));
        } else if (action['type'] === 'edit_speaker' && isText(action['speakerId'])) {
          const entry = findEntry(map, action['speakerId']);
          if (!entry) return error(res, 404, 'Speaker not found');
          const label = entry[1].label ?? entry[0];
          planned.push(() => {
            segment.speaker = label;
            segment.speakerLabel = label;
          });
        } else {
          return error(res, 400, 'Unknown or incomplete action');
        }
      }
      const before = segments.map(segmentKey);
      for (const apply of planned) apply();
      moveEmptiedSpeakers(recording, before, segments);
      json(res, 200, { success: true });
    }),
  );

  router.post(
    '/api/v1/transcript-edit/:id/segments/replace',
    withRecording(({ req, res }, recording) => {
      const segments = segmentsOf(recording);
      if (!segments) return error(res, 409, 'The transcript has no segments');
      const { startIndex, endIndex, newSegments } =
        bodyJson<{ startIndex?: unknown; endIndex?: unknown; newSegments?: unknown }>(req) ?? {};
      const inRange = (value: unknown): value is number =>
        typeof value === 'number' && Number.isInteger(value) && value >= 0 && value < segments.length;
      if (!inRange(startIndex) || !inRange(endIndex) || endIndex < startIndex)
        return error(res, 400, 'startIndex and endIndex must name segments');
      if (
        !Array.isArray(newSegments) ||
        newSegments.length === 0 ||
        !newSegments.every(
          (piece: { text?: unknown; speaker?: unknown }) => isText(piece?.text) && isText(piece?.speaker),
        )
      )
        return error(res, 400, 'newSegments need a text and a speaker each');
      const first = segments[startIndex];
      const last = segments[endIndex];
      const pieces: Segment[] = (newSegments as { text: string; speaker: string }[]).map((piece) => ({
        id: `seg-${randomBytes(4).toString('hex')}`,
        text: piece.text,
        speaker: piece.speaker,
        speakerLabel: piece.speaker,
        start: first.start,
        end: last.end,
      }));
      segments.splice(startIndex, endIndex - startIndex + 1, ...pieces);
      json(res, 200, { success: true, segments: pieces });
    }),
  );

  router.get('/api/v1/transcriptions/:id/extracted-names', ({ req, res, state }) => {
    if (!findRecording(state, req.uid!, req.params['id'])) return error(res, 404, 'Recording not found');
    const speakers = speakersFixture(state).extractedNames[req.params['id']] ?? [];
    json(res, 200, { success: true, extractedNames: { speakers } });
  });
}
