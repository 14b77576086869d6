// The analytics ingestion host: accepts every event batch (the request log keeps them
// for tests) and answers feature flags from the fixture "flags".
import type { Router } from '../router.ts';
import { json } from '../http.ts';
import { fixture } from '../state.ts';

export function registerAnalytics(router: Router): void {
  const flags: Parameters<Router['add']>[2] = ({ res, state }) =>
    json(res, 200, {
      featureFlags: fixture<Record<string, boolean | string>>(state, 'flags'),
      featureFlagPayloads: {},
      errorsWhileComputingFlags: false,
    });
  router.post('/ingest/flags', flags);
  router.post('/ingest/flags/', flags);
  router.post('/ingest/decide', flags);
  router.post('/ingest/decide/', flags);
  router.get('/ingest/array/:key/config', ({ res }) => json(res, 200, {}));
  router.post('/ingest/*', ({ res }) => json(res, 200, { status: 1 }));
  router.get('/ingest/*', ({ res }) => json(res, 200, { status: 1 }));
}
