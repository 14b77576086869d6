// The signed-in user's organisation (fixture "organizations": uid → Organization record,
// one copy per member, kept alike by every change), organisation invites (fixture
// "invites": token → {organizationId, role}) and the team management of owners and admins.
import { randomUUID } from 'node:crypto';
import type { Router } from '../router.ts';
import { bodyJson, data, error, json } from '../http.ts';
import { accountByUid } from '../identity.ts';
import { fixture, type StandinState } from '../state.ts';

interface Member {
  uid: string;
  email: string | null;
  role: string;
  lastActive?: string | null;
}

interface OpenInvite {
  id: string;
  email: string;
  role: string;
  createdAt: string;
  expiresAt: string;
}

interface Organization {
  organization: { id: string; name?: string; role: string } | null;
  members: Member[];
  invites: OpenInvite[];
}

const INVITE_TTL_MS = 7 * 86_400_000;

interface Invite {
  organizationId: string;
  role: string;
  acceptedBy?: string;
}

const noOrganization = { organization: null, members: [], invites: [] };

export function registerOrganization(router: Router): void {
  router.get('/api/v1/organization/current', ({ req, res, state }) => {
    const organizations = fixture<Record<string, Organization>>(state, 'organizations');
    const current = organizations[req.uid!];
    if (!current?.organization) return json(res, 200, noOrganization);
    json(res, 200, { ...current, members: current.members.map((member) => teamMember(state, member)) });
  });

  router.post('/api/v1/organization/:orgId/invites', ({ req, res, state }) => {
    const copies = manageable(state, req.uid!, req.params['orgId']);
    if (!copies) return error(res, 403, 'Only owners and admins manage the team');
    const email = bodyJson<{ email?: unknown }>(req)?.email;
    if (typeof email !== 'string' || !/^[^\s@]+@[^\s@]+$/.test(email.trim()))
      return error(res, 400, 'A valid email address is required');
    const address = email.trim().toLowerCase();
    const [first] = copies;
    if (first.invites.some((invite) => invite.email.toLowerCase() === address))
      return error(res, 409, 'Invite already sent to this email');
    if (first.members.some((member) => member.email?.toLowerCase() === address))
      return error(res, 409, 'This user is already a member');
    const now = Date.now();
    const invite: OpenInvite = {
      id: randomUUID(),
      email: address,
      role: 'member',
      createdAt: new Date(now).toISOString(),
      expiresAt: new Date(now + INVITE_TTL_MS).toISOString(),
    };
    for (const copy of copies) copy.invites.push({ ...invite });
    json(res, 201, { id: invite.id });
  });

  router.post('/api/v1/organization/:orgId/invites/:inviteId/resend', ({ req, res, state }) => {
    const copies = manageable(state, req.uid!, req.params['orgId']);
    if (!copies) return error(res, 403, 'Only owners and admins manage the team');
    if (!copies[0].invites.some((invite) => invite.id === req.params['inviteId']))
      return error(res, 404, 'Invite not found');
    json(res, 200, { success: true });
  });

  router.delete('/api/v1/organization/:orgId/invites/:inviteId', ({ req, res, state }) => {
    const copies = manageable(state, req.uid!, req.params['orgId']);
    if (!copies) return error(res, 403, 'Only owners and admins manage the team');
    if (!copies[0].invites.some((invite) => invite.id === req.params['inviteId']))
      return error(res, 404, 'Invite not found');
    for (const copy of copies) copy.invites = copy.invites.filter((invite) => invite.id !== req.params['inviteId']);
    json(res, 200, { success: true });
  });

  router.patch('/api/v1/organization/:orgId/members/:userId', ({ req, res, state }) => {
    const copies = manageable(state, req.uid!, req.params['orgId']);
    if (!copies) return error(res, 403, 'Only owners and admins manage the team');
    const target = req.params['userId'];
    const member = copies[0].members.find((entry) => entry.uid === target);
    if (!member) return error(res, 404, 'Member not found');
    if (member.role === 'owner') return error(res, 403, "The owner's membership cannot be changed");
    const body = bodyJson<{ role?: unknown; status?: unknown }>(req) ?? {};
    if (body.status === 'removed') {
      for (const copy of copies) copy.members = copy.members.filter((entry) => entry.uid !== target);
      delete fixture<Record<string, Organization>>(state, 'organizations')[target];
      return json(res, 200, { success: true });
    }
    if (body.role !== 'member' && body.role !== 'admin') return error(res, 400, 'role must be member or admin');
    for (const copy of copies) {
      for (const entry of copy.members) if (entry.uid === target) entry.role = body.role;
    }
    const own = fixture<Record<string, Organization>>(state, 'organizations')[target];
    if (own?.organization) own.organization.role = body.role;
    json(res, 200, { success: true });
  });

  // What an invite link leads to, so the user can be asked before joining.
  router.get('/api/v1/organization/invites/:token', ({ req, res, state }) => {
    const invite = fixture<Record<string, Invite>>(state, 'invites')[req.params['token'] ?? ''];
    if (!invite) return error(res, 404, 'Invitation not found');
    if (invite.acceptedBy) return error(res, 409, 'Invitation already accepted');
    const organizations = fixture<Record<string, Organization>>(state, 'organizations');
    const inviting = Object.values(organizations).find(
      (entry) => entry.organization?.id === invite.organizationId,
    )?.organization;
    data(res, {
      organizationId: invite.organizationId,
      organizationName: inviting?.name ?? null,
      role: invite.role,
    });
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
    members.push({ uid, email: accountByUid(state, uid)?.email ?? null, role: invite.role });
    organizations[uid] = { organization: { id: invite.organizationId, role: invite.role }, members, invites: [] };
    data(res, { organizationId: invite.organizationId, role: invite.role });
  });
}

/** Every member's copy of the organisation, when `uid` may manage it; else undefined. */
function manageable(state: StandinState, uid: string, orgId: string): Organization[] | undefined {
  const organizations = fixture<Record<string, Organization>>(state, 'organizations');
  const own = organizations[uid]?.organization;
  if (!own || own.id !== orgId || (own.role !== 'owner' && own.role !== 'admin')) return undefined;
  return Object.values(organizations).filter((copy) => copy.organization?.id === orgId);
}

/** A member as the team page reads it, with the account's name and the recording count. */
function teamMember(state: StandinState, member: Member) {
  const account = accountByUid(state, member.uid);
  const recordings = fixture<Record<string, unknown[]>>(state, 'recordings')[member.uid] ?? [];
  return {
    ...member,
    id: member.uid,
    userId: member.uid,
    displayName: account?.displayName ?? null,
    email: member.email ?? account?.email ?? null,
    profileImageUrl: account?.photoURL ?? null,
    recordingCount: recordings.length,
    lastActive: member.lastActive ?? null,
  };
}
