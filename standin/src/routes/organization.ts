// The signed-in user's organisation (fixture "organizations": uid → Organization record)
// and organisation invites (fixture "invites": token → {organizationId, role}).
import type { Router } from '../router.ts';
import { bodyJson, data, error, json } from '../http.ts';
import { accountByUid } from '../identity.ts';
import { fixture } from '../state.ts';

interface Organization {
  organization: { id: string; role: string } | null;
  members: { uid: string; userId?: string; displayName?: string | null; email: string | null; role: string; profileImageUrl?: string | null }[];
  invites: unknown[];
}

interface Invite {
  organizationId: string;
  role: string;
  acceptedBy?: string;
}

const noOrganization = { organization: null, members: [], invites: [] };

export function registerOrganization(router: Router): void {
  router.get('/api/v1/organization/current', ({ req, res, state }) => {
    const organizations = fixture<Record<string, unknown>>(state, 'organizations');
    json(res, 200, organizations[req.uid!] ?? noOrganization);
  });

  router.post('/api/v1/organization/invites/accept', ({ req, res, state }) => {
    const token = bodyJson<{ token?: unknown }>(req)?.token;
    const invite = typeof token === 'string' ? fixture<Record<string, Invite>>(state, 'invites')[token] : undefined;
    if (!invite) return error(res, 404, 'Invitation not found');
    if (invite.acceptedBy) return error(res, 409, 'Invitation already accepted');
    const uid = req.uid!;
    invite.acceptedBy = uid;

    const organizations = fixture<Record<string, Organization>>(state, 'organizations');
    const colleagues = Object.values(organizations).find((entry) => entry.organization?.id === invite.organizationId);
    const members = (colleagues?.members ?? []).filter((member) => member.uid !== uid);
    const account = accountByUid(state, uid);
    members.push({
      uid,
      userId: uid,
      displayName: account?.displayName ?? null,
      email: account?.email ?? null,
      role: invite.role,
      profileImageUrl: account?.photoURL ?? null,
    });
    organizations[uid] = { organization: { id: invite.organizationId, role: invite.role }, members, invites: [] };
    data(res, { organizationId: invite.organizationId, role: invite.role });
  });
}
