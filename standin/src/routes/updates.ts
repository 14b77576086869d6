// The update host: one manifest per target and architecture (fixture "updates":
// "<target>-<arch>" → manifest), 204 when there is no update; packages come from the
// storage bucket under "updates/<name>".
import type { Router } from '../router.ts';
import { error, json, noContent } from '../http.ts';
import { fixture } from '../state.ts';

export function registerUpdates(router: Router): void {
  router.get('/updates/:manifest', ({ req, res, state }) => {
    const match = /^latest-(.+)-([^-]+)\.json$/.exec(req.params['manifest']);
    if (!match) return error(res, 404, 'Not found');
    const manifest = fixture<Record<string, unknown>>(state, 'updates')[`${match[1]}-${match[2]}`];
    if (manifest === undefined || manifest === null) return noContent(res);
    json(res, 200, manifest);
  });

  router.get('/updates/files/:name', ({ req, res, state }) => {
    const object = state.objects.get(`updates/${req.params['name']}`);
    if (!object) return error(res, 404, 'No such package');
    res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': object.bytes.length });
    res.end(object.bytes);
  });
}
