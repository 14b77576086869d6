// The signed-in user's organisation (fixture "organizations": uid → Organization record).
import type { Router } from '../router.ts';
import { json } from '../http.ts';
import { fixture } from '../state.ts';

const noOrganization = { organization: null, members: [], invites: [] };

export function registerOrganization(router: Router): void {
  router.get('/api/v1/organization/current', ({ req, res, state }) => {
    const organizations = fixture<Record<string, unknown>>(state, 'organizations');
    json(res, 200, organizations[req.uid!] ?? noOrganization);
  });
}
