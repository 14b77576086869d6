import { describe, expect, it } from 'vitest';
import { formatLastActive, inviteProblem, memberName, visibleRows, type Team } from './team';

const now = Date.parse('2025-06-13T12:00:00Z');
const ago = (seconds: number) => new Date(now - seconds * 1000).toISOString();

describe('team page', () => {
  it.each([
    { seconds: 59, text: 'Just now' },
    { seconds: 60, text: '1 min ago' },
    { seconds: 120, text: '2 mins ago' },
    { seconds: 3600, text: '1 hour ago' },
    { seconds: 25 * 3600, text: '1 day ago' },
    { seconds: 65 * 86400, text: '2 months ago' },
  ])('last active $seconds s ago reads "$text"', ({ seconds, text }) => {
    expect(formatLastActive(ago(seconds), now)).toBe(text);
  });

  it('reads no time as Never', () => expect(formatLastActive(null, now)).toBe('Never'));

  const team: Team = {
    organization: { id: 'org', role: 'owner' },
    members: [
      { id: '1', userId: '1', email: 'm@x.com', role: 'member' },
      { id: '2', userId: '2', email: 'o@x.com', role: 'owner', displayName: 'Olga' },
      { id: '3', userId: '3', email: 'a@x.com', role: 'admin' },
    ],
    invites: [{ id: 'i', email: 'a@b.com', role: 'member' }],
  };

  it('lists owner, admin, member and searches names and addresses', () => {
    expect(visibleRows(team, '').members.map((member) => member.role)).toEqual([
      'owner',
      'admin',
      'member',
    ]);
    expect(visibleRows(team, 'OLG').members.map((member) => member.userId)).toEqual(['2']);
    expect(visibleRows(team, 'b.com')).toEqual({ members: [], invites: team.invites });
    expect(memberName({ displayName: null, email: 'cleo@x.com' })).toBe('cleo');
  });

  it.each([
    { address: ' A@B.com ', problem: 'Invite already sent to this email' },
    { address: 'M@x.com', problem: 'This user is already a member' },
    { address: 'new@x.com', problem: null },
  ])('inviting "$address" → $problem', ({ address, problem }) => {
    expect(inviteProblem(team, address)).toBe(problem);
  });
});
