// The control API under /__control/: what tests use to read the request log, inject
// faults, issue tokens and replace fixture data. Never recorded in the request log.
import type { Router } from './router.ts';
import { bodyJson, error, json } from './http.ts';
import type { FaultSpec } from './faults.ts';

export function registerControl(router: Router, reset: () => void): void {
  router.get('/__control/health', ({ res }) => json(res, 200, { ok: true }));

  router.get('/__control/requests', ({ req, res, state }) => {
    const filter = {
      method: req.query.get('method') ?? undefined,
      path: req.query.get('path') ?? undefined,
      prefix: req.query.get('prefix') ?? undefined,
    };
    json(res, 200, state.log.list(filter));
  });
  router.delete('/__control/requests', ({ res, state }) => {
    state.log.clear();
    json(res, 200, { ok: true });
  });

  router.post('/__control/faults', ({ req, res, state }) => {
    try {
      json(res, 200, { id: state.faults.add(bodyJson<FaultSpec>(req) ?? ({} as FaultSpec)) });
    } catch (cause) {
      error(res, 400, (cause as Error).message);
    }
  });
  router.get('/__control/faults', ({ res, state }) => json(res, 200, state.faults.list()));
  router.delete('/__control/faults', ({ res, state }) => {
    state.faults.clear();
    json(res, 200, { ok: true });
  });

  router.post('/__control/processing', ({ req, res, state }) => {
    const { mode } = bodyJson<{ mode?: string }>(req) ?? {};
    if (mode !== 'scripted' && mode !== 'audio') return error(res, 400, 'mode must be "scripted" or "audio"');
    state.processing = mode;
    json(res, 200, { ok: true });
  });

  router.post('/__control/tokens', ({ req, res, state }) => {
    const { uid, ttlMs } = bodyJson<{ uid?: string; ttlMs?: number }>(req) ?? {};
    if (!uid) return error(res, 400, 'uid is required');
    json(res, 200, { token: state.tokens.issue(uid, ttlMs) });
  });
  router.delete('/__control/tokens', ({ req, res, state }) => {
    state.tokens.revoke(bodyJson<{ token?: string }>(req)?.token);
    json(res, 200, { ok: true });
  });

  router.get('/__control/fixtures/:area', ({ req, res, state }) => {
    const area = req.params['area'];
    if (!(area in state.fixtures)) return error(res, 404, `No fixture area "${area}"`);
    json(res, 200, state.fixtures[area]);
  });
  router.put('/__control/fixtures/:area', ({ req, res, state }) => {
    const value = bodyJson(req);
    if (value === undefined) return error(res, 400, 'The body must be JSON');
    state.fixtures[req.params['area']] = value;
    json(res, 200, { ok: true });
  });

  router.post('/__control/reset', ({ res }) => {
    reset();
    json(res, 200, { ok: true });
  });
}
