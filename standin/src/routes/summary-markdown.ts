// PATCH /api/v1/summarize/{id}/markdown: the user's own text for one summary version, kept
// where the version keeps its summary (v2 when it has one).
import type { Router } from '../router.ts';
import { bodyJson, error, json } from '../http.ts';
import { recordingsOf } from './recordings.ts';

type Version = { v2?: { summary?: unknown }; summary?: unknown };

export function registerSummaryMarkdown(router: Router): void {
  router.patch('/api/v1/summarize/:id/markdown', ({ req, res, state }) => {
    const { markdown } = bodyJson<{ markdown?: unknown }>(req) ?? {};
    if (typeof markdown !== 'string') return error(res, 400, 'markdown must be text');
    const id = req.params['id'];
    for (const recording of recordingsOf(state, req.uid!)) {
      const versions = recording.detail?.['summarizations'] as Record<string, Version> | undefined;
      const version = versions?.[id];
      if (!version) continue;
      if (version.v2 && version.v2.summary !== undefined) version.v2.summary = { markdown };
      else version.summary = { markdown };
      return json(res, 200, { success: true });
    }
    error(res, 404, 'Summary not found');
  });
}
