// The user's processing settings (fixture "settings": uid → settings object) and the
// service's summary configuration (fixture "configs", sent as it is).
import type { Router } from '../router.ts';
import { bodyJson, error, json } from '../http.ts';
import { fixture, type StandinState } from '../state.ts';

function settingsOf(state: StandinState, uid: string): Record<string, unknown> {
  const all = fixture<Record<string, Record<string, unknown>>>(state, 'settings');
  return (all[uid] ??= {});
}

const isPlainObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

export function registerSettings(router: Router): void {
  router.get('/api/v1/settings', ({ req, res, state }) => {
    json(res, 200, { settings: settingsOf(state, req.uid!) });
  });

  router.patch('/api/v1/settings/:key', ({ req, res, state }) => {
    const body = bodyJson<{ value?: unknown }>(req);
    if (!isPlainObject(body) || !('value' in body)) return error(res, 400, 'value is required');
    const settings = settingsOf(state, req.uid!);
    settings[req.params['key']] = body.value;
    json(res, 200, { settings });
  });

  router.put('/api/v1/settings', ({ req, res, state }) => {
    const body = bodyJson(req);
    if (!isPlainObject(body)) return error(res, 400, 'The body must be an object');
    const settings = Object.assign(settingsOf(state, req.uid!), body);
    json(res, 200, { settings });
  });

  router.get('/api/v1/configs', ({ res, state }) => {
    json(res, 200, fixture(state, 'configs'));
  });
}
