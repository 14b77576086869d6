// Task-manager integrations (fixture "integrations"): the OAuth round trip of the four
// services, each service's authorisation page (which approves at once and sends the
// user back with a code), the connections, exports and ClickUp's default list.
// A code is exchanged once, only with the state it was issued for and only by the user
// who started the connect.
import { randomBytes } from 'node:crypto';
import type { Router } from '../router.ts';
import { bodyJson, data, error } from '../http.ts';
import { fixture, type StandinState } from '../state.ts';

const PROVIDERS = ['todoist', 'ticktick', 'clickup', 'linear'] as const;
type Provider = (typeof PROVIDERS)[number];
const NAMES: Record<Provider, string> = {
  todoist: 'Todoist',
  ticktick: 'TickTick',
  clickup: 'ClickUp',
  linear: 'Linear',
};

interface Account {
  id: string;
  email?: string;
  display_name?: string;
  default_workspace_id?: string | null;
  default_space_id?: string | null;
  default_list_id?: string | null;
}

interface IssuedState {
  uid: string;
  provider: Provider;
  redirectUri: string;
}

interface Integrations {
  /** Client ids of the configured services; a service without one answers 503. */
  clients: Partial<Record<Provider, string>>;
  scopes: Partial<Record<Provider, string>>;
  connections: Record<string, Partial<Record<Provider, Account[]>>>;
  /** The account a new connection gets, per service. */
  accounts: Partial<Record<Provider, Omit<Account, 'id'>>>;
  clickup: {
    workspaces: { id: string; name: string }[];
    spaces: Record<string, { id: string; name: string; lists?: unknown[] }[]>;
    lists: Record<string, { id: string; name: string; folder_name?: string }[]>;
  };
  exports: { uid: string; provider: Provider; ids: string[] }[];
  states: Record<string, IssuedState>;
  codes: Record<string, { state: string }>;
}

const integrations = (state: StandinState) => fixture<Integrations>(state, 'integrations');
const isProvider = (value: string | undefined): value is Provider => PROVIDERS.includes(value as Provider);

function accountsOf(state: StandinState, uid: string, provider: Provider): Account[] {
  const connections = (integrations(state).connections[uid] ??= {});
  return (connections[provider] ??= []);
}

function base64url(value: unknown): string {
  return Buffer.from(JSON.stringify(value)).toString('base64url');
}

function webOrigin(text: string | null): string | undefined {
  if (!text) return undefined;
  try {
    const url = new URL(text);
    return (url.protocol === 'http:' || url.protocol === 'https:') && url.origin === text ? url.origin : undefined;
  } catch {
    return undefined;
  }
}

export function registerIntegrations(router: Router): void {
  router.get('/api/v2/integrations/:provider/status', ({ req, res, state }) => {
    const provider = req.params['provider'];
    if (!isProvider(provider)) return error(res, 404, 'Unknown integration');
    const accounts = accountsOf(state, req.uid!, provider);
    data(res, { connected: accounts.length > 0, accounts });
  });

  router.get('/api/v2/integrations/:provider/oauth-state', ({ req, res, state }) => {
    const provider = req.params['provider'];
    if (!isProvider(provider)) return error(res, 404, 'Unknown integration');
    const store = integrations(state);
    const clientId = store.clients[provider];
    if (!clientId) return error(res, 503, `${NAMES[provider]} integration is not configured`);
    const platform = req.query.get('platform') === 'desktop' ? 'desktop' : 'web';
    const origin = platform === 'web' ? webOrigin(req.query.get('origin')) : undefined;
    if (platform === 'web' && !origin) return error(res, 400, 'origin must be a web origin');
    // Desktop authorisations come back through the service's own web page.
    const redirectUri = `${origin ?? state.origin}/oauth/callback`;
    const token = `${base64url({ provider, origin: origin ?? null, platform })}.${randomBytes(16).toString('hex')}`;
    store.states[token] = { uid: req.uid!, provider, redirectUri };
    data(res, { state: token, client_id: clientId, scope: store.scopes[provider] ?? null, redirect_uri: redirectUri });
  });

  // The service's authorisation page: the user approves at once.
  router.get('/oauth/:provider/authorize', ({ req, res, state }) => {
    const provider = req.params['provider'];
    if (!isProvider(provider)) return error(res, 404, 'Unknown integration');
    const store = integrations(state);
    const token = req.query.get('state') ?? '';
    const issued = store.states[token];
    if (req.query.get('client_id') !== store.clients[provider]) return error(res, 400, 'Unknown client_id');
    if (!issued || issued.provider !== provider) return error(res, 400, 'Unknown state');
    const redirectUri = req.query.get('redirect_uri') ?? issued.redirectUri;
    if (redirectUri !== issued.redirectUri) return error(res, 400, 'redirect_uri does not match');
    const code = randomBytes(12).toString('hex');
    store.codes[code] = { state: token };
    const target = new URL(redirectUri);
    target.searchParams.set('code', code);
    target.searchParams.set('state', token);
    res.writeHead(302, { Location: target.toString() });
    res.end();
  });

  router.post('/api/v2/integrations/:provider/exchange-code', ({ req, res, state }) => {
    const provider = req.params['provider'];
    if (!isProvider(provider)) return error(res, 404, 'Unknown integration');
    const store = integrations(state);
    const body = bodyJson<{ code?: unknown; state?: unknown; redirect_uri?: unknown }>(req) ?? {};
    const code = typeof body.code === 'string' ? store.codes[body.code] : undefined;
    const issued = typeof body.state === 'string' ? store.states[body.state] : undefined;
    if (!code || code.state !== body.state || !issued || issued.provider !== provider || issued.uid !== req.uid)
      return error(res, 400, 'Invalid or expired authorization code');
    if (body.redirect_uri !== undefined && body.redirect_uri !== issued.redirectUri)
      return error(res, 400, 'redirect_uri does not match');
    delete store.codes[body.code as string];
    delete store.states[body.state];
    const accounts = accountsOf(state, req.uid, provider);
    if (accounts.length === 0)
      accounts.push({ id: `${provider}-account-${randomBytes(4).toString('hex')}`, ...store.accounts[provider] });
    data(res, { connected: true });
  });

  router.delete('/api/v2/integrations/:provider/disconnect', ({ req, res, state }) => {
    const provider = req.params['provider'];
    if (!isProvider(provider)) return error(res, 404, 'Unknown integration');
    const accounts = accountsOf(state, req.uid!, provider);
    const accountId = req.query.get('account_id');
    const kept = accountId ? accounts.filter((account) => account.id !== accountId) : [];
    if (kept.length === accounts.length) return error(res, 404, 'No such connection');
    integrations(state).connections[req.uid!][provider] = kept;
    data(res, { success: true });
  });

  router.post('/api/v2/integrations/:provider/export', ({ req, res, state }) => {
    const provider = req.params['provider'];
    if (!isProvider(provider)) return error(res, 404, 'Unknown integration');
    if (accountsOf(state, req.uid!, provider).length === 0)
      return error(res, 400, `${NAMES[provider]} is not connected`);
    const ids = bodyJson<{ action_item_ids?: unknown }>(req)?.action_item_ids;
    if (!Array.isArray(ids) || ids.length === 0 || !ids.every((id) => typeof id === 'string'))
      return error(res, 400, 'action_item_ids must be a list of ids');
    integrations(state).exports.push({ uid: req.uid!, provider, ids });
    data(res, { success: true, exported: ids.length });
  });

  router.get('/api/v2/integrations/clickup/workspaces', ({ res, state }) => {
    data(res, { workspaces: integrations(state).clickup.workspaces });
  });

  router.get('/api/v2/integrations/clickup/spaces', ({ req, res, state }) => {
    const { spaces, lists } = integrations(state).clickup;
    const found = spaces[req.query.get('workspace_id') ?? ''] ?? [];
    const expand = req.query.get('expand') === 'true';
    data(res, { spaces: found.map((space) => (expand ? { ...space, lists: lists[space.id] ?? [] } : space)) });
  });

  router.get('/api/v2/integrations/clickup/lists', ({ req, res, state }) => {
    data(res, { lists: integrations(state).clickup.lists[req.query.get('space_id') ?? ''] ?? [] });
  });

  router.put('/api/v2/integrations/clickup/default-list', ({ req, res, state }) => {
    const body = bodyJson<Record<string, unknown>>(req) ?? {};
    const account = accountsOf(state, req.uid!, 'clickup').find((candidate) => candidate.id === body['account_id']);
    if (!account) return error(res, 404, 'No such ClickUp account');
    if (typeof body['list_id'] !== 'string') return error(res, 400, 'list_id is required');
    Object.assign(account, {
      default_workspace_id: body['workspace_id'] ?? null,
      default_space_id: body['space_id'] ?? null,
      default_list_id: body['list_id'],
    });
    data(res, { success: true });
  });
}
