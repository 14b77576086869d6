// The readable part of an OAuth state token: the text before its first "." is base64url
// JSON naming the provider, the page origin and the platform the connect started from.
// It is not signed: it only says where to hand the code, never whether to trust it.

export type StateProvider = 'todoist' | 'ticktick' | 'notion' | 'linear' | 'clickup';

export interface DecodedState {
  provider: StateProvider | null;
  origin: string | null;
  platform: 'desktop' | 'web' | null;
}

const PROVIDERS = new Set<string>(['todoist', 'ticktick', 'notion', 'linear', 'clickup']);
const NOTHING: DecodedState = { provider: null, origin: null, platform: null };

export const STATE_PROVIDER_NAMES: Record<StateProvider, string> = {
  todoist: 'Todoist',
  ticktick: 'TickTick',
  clickup: 'ClickUp',
  linear: 'Linear',
  notion: 'Notion',
};

function decodeBase64Url(text: string): string {
  const base64 = text.replace(/-/g, '+').replace(/_/g, '/');
  const padded = base64 + '='.repeat((4 - (base64.length % 4)) % 4);
  const bytes = Uint8Array.from(atob(padded), (char) => char.charCodeAt(0));
  return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
}

export function decodeOAuthState(state: string | null | undefined): DecodedState {
  if (!state) return NOTHING;
  try {
    const parsed: unknown = JSON.parse(decodeBase64Url(state.split('.')[0] ?? ''));
    if (typeof parsed !== 'object' || parsed === null) return NOTHING;
    const { provider, origin, platform } = parsed as Record<string, unknown>;
    return {
      provider:
        typeof provider === 'string' && PROVIDERS.has(provider)
          ? (provider as StateProvider)
          : null,
      origin: typeof origin === 'string' ? origin : null,
      platform: platform === 'desktop' || platform === 'web' ? platform : null,
    };
  } catch {
    return NOTHING;
  }
}
