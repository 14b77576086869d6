import { describe, expect, it } from 'vitest';
import { classifyDeepLink, newSignInState } from './deep-links';

describe('deep links', () => {
  it.each([
    {
      url: 'tolvek://auth?token=abc.def&uid=user-1&state=s1',
      waiting: true,
      action: { kind: 'sign-in', token: 'abc.def', uid: 'user-1' },
    },
    {
      url: 'tolvek://auth/?state=s1&token=abc',
      waiting: true,
      action: { kind: 'sign-in', token: 'abc', uid: null },
    },
    {
      url: 'tolvek://auth?token=abc.def&uid=user-1&state=s1',
      waiting: false,
      action: { kind: 'auth-unrequested' },
    },
    { url: 'tolvek://auth', waiting: false, action: { kind: 'auth-unrequested' } },
    // Only the state sent with the waiting sign-in's request lets its link in.
    { url: 'tolvek://auth?token=abc&uid=u', waiting: true, action: { kind: 'auth-wrong-state' } },
    {
      url: 'tolvek://auth?token=abc&state=s2',
      waiting: true,
      action: { kind: 'auth-wrong-state' },
    },
    { url: 'tolvek://auth?token=abc&state=', waiting: true, action: { kind: 'auth-wrong-state' } },
    {
      url: 'tolvek://auth?token=abc&state=s2&state=s1',
      waiting: true,
      action: { kind: 'auth-wrong-state' },
    },
    {
      url: 'tolvek://auth?uid=user-1&state=s1',
      waiting: true,
      action: { kind: 'auth-without-token' },
    },
    { url: 'tolvek://auth?token=&state=s1', waiting: true, action: { kind: 'auth-without-token' } },
    // Only the host "auth" signs in: a longer host or a path is something else.
    { url: 'tolvek://authx?token=abc', waiting: true, action: { kind: 'ignore' } },
    { url: 'tolvek://auth/other?token=abc', waiting: true, action: { kind: 'ignore' } },
    { url: 'https://auth?token=abc', waiting: true, action: { kind: 'ignore' } },
    {
      url: 'tolvek://invite?inviteid=inv-1',
      waiting: false,
      action: { kind: 'invite', token: 'inv-1' },
    },
    {
      url: 'tolvek://open?inviteId=inv-2',
      waiting: true,
      action: { kind: 'invite', token: 'inv-2' },
    },
    {
      url: 'tolvek://integration-callback?code=1&state=2',
      waiting: true,
      action: { kind: 'ignore' },
    },
    { url: 'garbage', waiting: true, action: { kind: 'ignore' } },
  ])('$url (waiting: $waiting) → $action.kind', ({ url, waiting, action }) => {
    expect(classifyDeepLink(url, waiting ? 's1' : null)).toEqual(action);
  });

  it('makes a new unguessable state for each sign-in', () => {
    const states = new Set(Array.from({ length: 50 }, newSignInState));
    expect(states.size).toBe(50);
    for (const state of states) expect(state).toMatch(/^[0-9a-f]{32}$/);
  });
});
