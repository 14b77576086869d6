import { beforeEach, describe, expect, it } from 'vitest';
import {
  findInviteToken,
  INVITE_EXPIRES_KEY,
  INVITE_TOKEN_KEY,
  readPendingInvite,
  storePendingInvite,
  withoutInviteToken,
} from './invites';

beforeEach(() => localStorage.clear());

describe('pending invite', () => {
  const stored = 1_700_000_000_000;

  it.each([
    { name: 'just before 24 hours', readAt: stored + 86_399_999, kept: true },
    { name: 'at 24 hours', readAt: stored + 86_400_000, kept: true },
    { name: 'past 24 hours', readAt: stored + 86_400_001, kept: false },
  ])('is kept $name: $kept', ({ readAt, kept }) => {
    storePendingInvite('invite-1', stored);
    expect(localStorage.getItem(INVITE_EXPIRES_KEY)).toBe(String(stored + 86_400_000));
    expect(readPendingInvite(readAt)).toBe(kept ? 'invite-1' : null);
    expect(localStorage.getItem(INVITE_TOKEN_KEY)).toBe(kept ? 'invite-1' : null);
    expect(localStorage.getItem(INVITE_EXPIRES_KEY)).toBe(
      kept ? String(stored + 86_400_000) : null,
    );
  });

  it.each([
    { name: 'a token without expiry', token: 'invite-1', expires: null },
    { name: 'an expiry without token', token: null, expires: String(stored) },
    { name: 'an expiry that is no number', token: 'invite-1', expires: 'soon' },
    { name: 'an empty expiry', token: 'invite-1', expires: '' },
  ])('removes $name', ({ token, expires }) => {
    if (token !== null) localStorage.setItem(INVITE_TOKEN_KEY, token);
    if (expires !== null) localStorage.setItem(INVITE_EXPIRES_KEY, expires);
    expect(readPendingInvite(stored)).toBeNull();
    expect(localStorage).toHaveLength(0);
  });
});

describe('invite keys in addresses', () => {
  it.each([
    { url: 'https://app.tolvek.test/login?inviteid=abc', token: 'abc' },
    { url: 'https://app.tolvek.test/login?inviteId=abc', token: 'abc' },
    { url: 'https://app.tolvek.test/?inviteid=one&inviteId=two', token: 'one' },
    { url: 'app://localhost/index.html#/login?inviteId=abc', token: 'abc' },
    { url: 'tolvek://invite?inviteid=abc', token: 'abc' },
    { url: 'https://app.tolvek.test/login?invite=abc', token: null },
    { url: 'https://app.tolvek.test/login?inviteid=', token: null },
    { url: 'not a url', token: null },
  ])('$url → $token', ({ url, token }) => {
    expect(findInviteToken(url)).toBe(token);
  });

  it.each([
    ['https://app.tolvek.test/login?inviteid=abc&tab=1', 'https://app.tolvek.test/login?tab=1'],
    ['app://localhost/index.html#/login?inviteId=abc', 'app://localhost/index.html#/login'],
    ['https://app.tolvek.test/app', 'https://app.tolvek.test/app'],
  ])('%s without its invite is %s', (url, cleaned) => {
    expect(withoutInviteToken(url)).toBe(cleaned);
  });
});
