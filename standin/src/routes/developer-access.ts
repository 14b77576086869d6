// API keys (fixture "apiKeys": uid → keys) and webhooks (fixture "webhooks": uid → webhooks)
// of the service's programmatic access. Replies use the service's snake_case keys. A key's
// secret appears once, in the reply to its creation; only its hash is kept.
import { createHash, randomBytes, randomUUID } from 'node:crypto';
import type { Router } from '../router.ts';
import { bodyJson, data, error, json, noContent } from '../http.ts';
import { fixture, type StandinState } from '../state.ts';

interface ApiKey {
  id: string;
  name: string;
  key_prefix: string;
  key_hash: string;
  created_at: string;
  last_used_at: string | null;
  revoked_at: string | null;
}

interface Webhook {
  id: string;
  webhook_url: string;
  is_enabled: boolean;
  last_triggered_at: string | null;
  last_error: string | null;
}

function listOf<T>(state: StandinState, area: string, uid: string): T[] {
  const all = fixture<Record<string, T[]>>(state, area);
  return (all[uid] ??= []);
}

const publicKey = ({ key_hash: _hash, ...key }: ApiKey) => key;

function httpsUrl(text: unknown): text is string {
  if (typeof text !== 'string') return false;
  try {
    return ['https:', 'http:'].includes(new URL(text).protocol);
  } catch {
    return false;
  }
}

export function registerDeveloperAccess(router: Router): void {
  const keys = '/api/v1/integrations/api-keys';
  const hooks = '/api/v1/integrations/webhooks';

  router.get(keys, ({ req, res, state }) => {
    const includeRevoked = req.query.get('include_revoked') === 'true';
    const list = listOf<ApiKey>(state, 'apiKeys', req.uid!).filter((key) => includeRevoked || !key.revoked_at);
    data(res, list.map(publicKey));
  });

  router.get(`${keys}/:id`, ({ req, res, state }) => {
    const key = listOf<ApiKey>(state, 'apiKeys', req.uid!).find((entry) => entry.id === req.params['id']);
    if (!key) return error(res, 404, 'API key not found');
    data(res, publicKey(key));
  });

  router.post(keys, ({ req, res, state }) => {
    const name = bodyJson<{ name?: unknown }>(req)?.name;
    if (typeof name !== 'string' || name.trim() === '') return error(res, 400, 'name is required');
    const secret = `tvk_${randomBytes(24).toString('base64url')}`;
    const key: ApiKey = {
      id: randomUUID(),
      name,
      key_prefix: secret.slice(0, 8),
      key_hash: createHash('sha256').update(secret).digest('hex'),
      created_at: new Date().toISOString(),
      last_used_at: null,
      revoked_at: null,
    };
    listOf<ApiKey>(state, 'apiKeys', req.uid!).push(key);
    data(res, { ...publicKey(key), key: secret }, 201);
  });

  router.put(`${keys}/:id`, ({ req, res, state }) => {
    const key = listOf<ApiKey>(state, 'apiKeys', req.uid!).find((entry) => entry.id === req.params['id']);
    if (!key) return error(res, 404, 'API key not found');
    const name = bodyJson<{ name?: unknown }>(req)?.name;
    if (typeof name === 'string' && name.trim() !== '') key.name = name;
    data(res, publicKey(key));
  });

  router.delete(`${keys}/:id`, ({ req, res, state }) => {
    const key = listOf<ApiKey>(state, 'apiKeys', req.uid!).find((entry) => entry.id === req.params['id']);
    if (!key || key.revoked_at) return error(res, 404, 'API key not found');
    key.revoked_at = new Date().toISOString();
    noContent(res);
  });

  router.get(hooks, ({ req, res, state }) => {
    json(res, 200, { integrations: listOf<Webhook>(state, 'webhooks', req.uid!) });
  });

  router.get(`${hooks}/:id`, ({ req, res, state }) => {
    const hook = listOf<Webhook>(state, 'webhooks', req.uid!).find((entry) => entry.id === req.params['id']);
    if (!hook) return error(res, 404, 'Webhook not found');
    json(res, 200, { integration: hook });
  });

  router.post(hooks, ({ req, res, state }) => {
    const body = bodyJson<{ webhookUrl?: unknown; isEnabled?: unknown }>(req) ?? {};
    if (!httpsUrl(body.webhookUrl)) return error(res, 400, 'webhookUrl must be an http or https address');
    const hook: Webhook = {
      id: randomUUID(),
      webhook_url: body.webhookUrl,
      is_enabled: body.isEnabled !== false,
      last_triggered_at: null,
      last_error: null,
    };
    listOf<Webhook>(state, 'webhooks', req.uid!).push(hook);
    // The service warns about addresses it cannot reach from outside, yet keeps them.
    const local = /^https?:\/\/(localhost|127\.)/i.test(hook.webhook_url);
    json(res, 201, {
      integration: hook,
      ...(local ? { warning: 'This address is not reachable from the internet' } : {}),
    });
  });

  router.put(`${hooks}/:id`, ({ req, res, state }) => {
    const hook = listOf<Webhook>(state, 'webhooks', req.uid!).find((entry) => entry.id === req.params['id']);
    if (!hook) return error(res, 404, 'Webhook not found');
    const isEnabled = bodyJson<{ isEnabled?: unknown }>(req)?.isEnabled;
    if (typeof isEnabled !== 'boolean') return error(res, 400, 'isEnabled is required');
    hook.is_enabled = isEnabled;
    json(res, 200, { integration: hook });
  });

  router.delete(`${hooks}/:id`, ({ req, res, state }) => {
    const list = listOf<Webhook>(state, 'webhooks', req.uid!);
    const index = list.findIndex((entry) => entry.id === req.params['id']);
    if (index < 0) return error(res, 404, 'Webhook not found');
    list.splice(index, 1);
    noContent(res);
  });
}
