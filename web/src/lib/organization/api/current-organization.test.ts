import { QueryClient } from '@tanstack/react-query';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { networkRequester } from '../../api/network-requester';
import { orgContextOf } from '../organization';
import {
  currentOrganizationQuery,
  editCachedOrganization,
  fetchCurrentOrganization,
} from './current-organization';

const body = {
  organization: { id: 'org-1', role: 'owner' },
  members: [{ userId: 'u1', email: 'a@x.com' }, { email: 'no-id@x.com' }, 'junk'],
  invites: [{ id: 'i1', email: 'b@x.com', role: 'member' }, { id: 7 }],
};
const reply = (data: unknown) => ({ ok: true, status: 200, headers: new Headers(), data });

afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe('current organisation', () => {
  it('answers from the query for five minutes and asks again when it is stale', async () => {
    vi.useFakeTimers({ now: 1_000_000 });
    const get = vi.spyOn(networkRequester, 'get').mockResolvedValue(reply(body));
    const client = new QueryClient();
    const org = await client.fetchQuery(currentOrganizationQuery('u1'));
    expect(org.organization).toEqual({ id: 'org-1', role: 'owner' });
    vi.advanceTimersByTime(299_999);
    await client.fetchQuery(currentOrganizationQuery('u1'));
    expect(get).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(1);
    await client.fetchQuery(currentOrganizationQuery('u1'));
    expect(get).toHaveBeenCalledTimes(2);
    expect(get).toHaveBeenCalledWith('/api/v1/organization/current');
  });

  it("keeps one user's answer from the next user", async () => {
    const get = vi.spyOn(networkRequester, 'get').mockResolvedValue(reply(body));
    const client = new QueryClient();
    await client.fetchQuery(currentOrganizationQuery('u1'));
    get.mockResolvedValue(reply({ organization: null }));
    await expect(client.fetchQuery(currentOrganizationQuery('u2'))).resolves.toMatchObject({
      organization: null,
    });
  });

  it('drops rows it cannot show and defaults a missing role to member', async () => {
    vi.spyOn(networkRequester, 'get').mockResolvedValue(reply(body));
    const org = await fetchCurrentOrganization();
    expect(org.members).toEqual([{ userId: 'u1', email: 'a@x.com', role: 'member' }]);
    expect(org.invites).toEqual([{ id: 'i1', email: 'b@x.com', role: 'member' }]);
  });

  it.each([
    { role: 'owner', admin: true },
    { role: 'admin', admin: true },
    { role: 'member', admin: false },
  ])('gives the organisation context to $role: $admin', ({ role, admin }) => {
    const context = orgContextOf({ organization: { id: 'o', role }, members: [], invites: [] });
    expect(Boolean(context)).toBe(admin);
  });

  it('applies an edit to the cached answer of every user', async () => {
    vi.spyOn(networkRequester, 'get').mockResolvedValue(reply(body));
    const client = new QueryClient();
    await client.fetchQuery(currentOrganizationQuery('u1'));
    editCachedOrganization(client, (org) => ({ ...org, members: [] }));
    expect(client.getQueryData(currentOrganizationQuery('u1').queryKey)?.members).toEqual([]);
  });
});
