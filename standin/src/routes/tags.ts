// The user's labels (fixture "tags": uid → list of {id, name, color}) and their links to
// recordings, which keep a copy of each label in their "tags". Names are unique per user
// in any letter case; renaming or deleting a label changes every recording that has it.
import { randomBytes } from 'node:crypto';
import type { Router } from '../router.ts';
import { bodyJson, error, json } from '../http.ts';
import { fixture, type StandinState } from '../state.ts';
import { recordingsOf } from './recordings.ts';

interface Tag {
  id: string;
  name: string;
  color?: string;
}

const COLOR = /^#[0-9a-fA-F]{6}$/;

function tagsOf(state: StandinState, uid: string): Tag[] {
  const all = fixture<Record<string, Tag[]>>(state, 'tags');
  return (all[uid] ??= []);
}

function nameTaken(tags: Tag[], name: string, except?: string): boolean {
  const wanted = name.trim().toLowerCase();
  return tags.some((tag) => tag.id !== except && tag.name.trim().toLowerCase() === wanted);
}

function recordingTags(recording: { tags?: unknown[] }): Tag[] {
  return (recording.tags ?? []) as Tag[];
}

export function registerTags(router: Router): void {
  router.get('/api/v1/tags', ({ req, res, state }) => json(res, 200, { tags: tagsOf(state, req.uid!) }));

  router.post('/api/v1/tags', ({ req, res, state }) => {
    const { name, color } = bodyJson<{ name?: unknown; color?: unknown }>(req) ?? {};
    if (typeof name !== 'string' || name.trim() === '') return error(res, 400, 'name is required');
    if (color !== undefined && (typeof color !== 'string' || !COLOR.test(color)))
      return error(res, 400, 'color must be # and six hex digits');
    const tags = tagsOf(state, req.uid!);
    if (nameTaken(tags, name)) return error(res, 409, 'Tag already exists');
    const tag: Tag = { id: `tag-${randomBytes(6).toString('hex')}`, name: name.trim(), ...(color ? { color } : {}) };
    tags.push(tag);
    json(res, 201, { tag });
  });

  router.patch('/api/v1/tags/:id', ({ req, res, state }) => {
    const tags = tagsOf(state, req.uid!);
    const tag = tags.find((t) => t.id === req.params['id']);
    if (!tag) return error(res, 404, 'Tag not found');
    const { name, color } = bodyJson<{ name?: unknown; color?: unknown }>(req) ?? {};
    if (name !== undefined && (typeof name !== 'string' || name.trim() === ''))
      return error(res, 400, 'name must not be empty');
    if (color !== undefined && (typeof color !== 'string' || !COLOR.test(color)))
      return error(res, 400, 'color must be # and six hex digits');
    if (typeof name === 'string' && nameTaken(tags, name, tag.id)) return error(res, 409, 'Tag already exists');
    if (typeof name === 'string') tag.name = name.trim();
    if (typeof color === 'string') tag.color = color;
    for (const recording of recordingsOf(state, req.uid!)) {
      for (const copy of recordingTags(recording)) if (copy.id === tag.id) Object.assign(copy, tag);
    }
    json(res, 200, { tagId: tag.id, tagName: tag.name, color: tag.color ?? null });
  });

  router.delete('/api/v1/tags/:id', ({ req, res, state }) => {
    const tags = tagsOf(state, req.uid!);
    const index = tags.findIndex((t) => t.id === req.params['id']);
    if (index < 0) return error(res, 404, 'Tag not found');
    tags.splice(index, 1);
    for (const recording of recordingsOf(state, req.uid!)) {
      recording.tags = recordingTags(recording).filter((copy) => copy.id !== req.params['id']);
    }
    json(res, 200, { success: true });
  });

  router.post('/api/v1/tags/recordings/:recordingId', ({ req, res, state }) => {
    const recording = recordingsOf(state, req.uid!).find((r) => r.id === req.params['recordingId']);
    if (!recording) return error(res, 404, 'Recording not found');
    const { tagIds } = bodyJson<{ tagIds?: unknown }>(req) ?? {};
    if (!Array.isArray(tagIds) || !tagIds.every((id) => typeof id === 'string'))
      return error(res, 400, 'tagIds must be a list of ids');
    const tags = tagsOf(state, req.uid!);
    const unknown = tagIds.filter((id) => !tags.some((tag) => tag.id === id));
    if (unknown.length > 0) return error(res, 404, `Tag not found: ${unknown.join(', ')}`);
    const own = recordingTags(recording);
    const added = tags.filter((tag) => tagIds.includes(tag.id) && !own.some((copy) => copy.id === tag.id));
    recording.tags = [...own, ...added.map((tag) => ({ ...tag }))];
    json(res, 200, { addedTags: added });
  });

  router.delete('/api/v1/tags/recordings/:recordingId/:tagId', ({ req, res, state }) => {
    const recording = recordingsOf(state, req.uid!).find((r) => r.id === req.params['recordingId']);
    if (!recording) return error(res, 404, 'Recording not found');
    const own = recordingTags(recording);
    if (!own.some((copy) => copy.id === req.params['tagId'])) return error(res, 404, 'The recording has no such tag');
    recording.tags = own.filter((copy) => copy.id !== req.params['tagId']);
    json(res, 200, { success: true });
  });
}
