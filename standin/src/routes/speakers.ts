// The user's library of voices across recordings: list with the recordings each speaks in,
// rename, delete and merge. Changes reach every recording that names the voice.
import type { Router } from '../router.ts';
import { bodyJson, error, json } from '../http.ts';
import { recordingsOf } from './recordings.ts';
import {
  entriesOfVoice,
  entrySpeakerId,
  isText,
  librarySpeakersOf,
  recordingIdsOfVoice,
  renameSpeakerNodes,
  renameSpeakerNodesOfUser,
  setEntryName,
  speakerMapOf,
} from './speaker-data.ts';

export function registerSpeakers(router: Router): void {
  router.get('/api/v1/speakers/user/:uid/with-recordings', ({ req, res, state }) => {
    if (req.params['uid'] !== req.uid) return error(res, 403, "Another user's speakers");
    json(
      res,
      200,
      librarySpeakersOf(state, req.uid).map((voice) => ({
        ...voice,
        recordingIds: recordingIdsOfVoice(state, req.uid!, voice.speakerId),
      })),
    );
  });

  router.post('/api/v1/speakers/:speakerId/name', ({ req, res, state }) => {
    const { name } = bodyJson<{ name?: unknown }>(req) ?? {};
    if (!isText(name)) return error(res, 400, 'name is required');
    const voice = librarySpeakersOf(state, req.uid!).find((v) => v.speakerId === req.params['speakerId']);
    if (!voice) return error(res, 404, 'Speaker not found');
    voice.name = name.trim();
    for (const entry of entriesOfVoice(state, req.uid!, voice.speakerId)) setEntryName(entry, voice.name);
    renameSpeakerNodesOfUser(state, req.uid!);
    json(res, 200, { success: true, speaker: voice });
  });

  router.delete('/api/v1/speakers/:speakerId', ({ req, res, state }) => {
    const library = librarySpeakersOf(state, req.uid!);
    const at = library.findIndex((voice) => voice.speakerId === req.params['speakerId']);
    if (at < 0) return error(res, 404, 'Speaker not found');
    const [removed] = library.splice(at, 1);
    // The recordings keep the voice's segments under their labels, without its name.
    for (const entry of entriesOfVoice(state, req.uid!, removed.speakerId)) {
      delete entry.speakerId;
      setEntryName(entry, null);
    }
    renameSpeakerNodesOfUser(state, req.uid!);
    json(res, 200, { success: true });
  });

  router.post('/api/v1/speakers/merge', ({ req, res, state }) => {
    const { targetSpeakerId, sourceSpeakerIds } =
      bodyJson<{ targetSpeakerId?: unknown; sourceSpeakerIds?: unknown }>(req) ?? {};
    if (!isText(targetSpeakerId) || !Array.isArray(sourceSpeakerIds) || !sourceSpeakerIds.every(isText))
      return error(res, 400, 'targetSpeakerId and sourceSpeakerIds are required');
    const library = librarySpeakersOf(state, req.uid!);
    const target = library.find((voice) => voice.speakerId === targetSpeakerId);
    const sources = sourceSpeakerIds.filter((id) => id !== targetSpeakerId);
    if (!target || sources.some((id) => !library.some((voice) => voice.speakerId === id)))
      return error(res, 404, 'Speaker not found');
    for (const recording of recordingsOf(state, req.uid!)) {
      for (const [key, entry] of Object.entries(speakerMapOf(recording))) {
        if (!sources.includes(entrySpeakerId(key, entry))) continue;
        entry.speakerId = target.speakerId;
        setEntryName(entry, target.name);
      }
      renameSpeakerNodes(recording);
    }
    for (const id of sources)
      library.splice(
        library.findIndex((voice) => voice.speakerId === id),
        1,
      );
    json(res, 200, { success: true });
  });
}
