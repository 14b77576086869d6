import { describe, expect, it } from 'vitest';
import { classifyDeepLink } from './deep-links';

describe('deep links', () => {
  it.each([
    {
      url: 'tolvek://auth?token=abc.def&uid=user-1',
      waiting: true,
      action: { kind: 'sign-in', token: 'abc.def', uid: 'user-1' },
    },
    {
      url: 'tolvek://auth/?token=abc',
      waiting: true,
      action: { kind: 'sign-in', token: 'abc', uid: null },
    },
    {
      url: 'tolvek://auth?token=abc.def&uid=user-1',
      waiting: false,
      action: { kind: 'auth-unrequested' },
    },
    { url: 'tolvek://auth', waiting: false, action: { kind: 'auth-unrequested' } },
    { url: 'tolvek://auth?uid=user-1', waiting: true, action: { kind: 'auth-without-token' } },
    { url: 'tolvek://auth?token=', waiting: true, action: { kind: 'auth-without-token' } },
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
    expect(classifyDeepLink(url, waiting)).toEqual(action);
  });
});
