// /oauth/callback: where a provider sends the user after the authorisation. A desktop
// authorisation is handed to the app by its link; a browser one is finished here, but only
// in the tab whose connect it answers (the state it kept must match), and the user stays
// on this app's own origin afterwards.
import { useEffect, useRef, useState } from 'react';
import { useNavigate, useSearchParams } from 'react-router';
import { serviceErrorText } from '../../../lib/api/errors';
import { isDesktop } from '../../../platform/host';
import { useExchangeCode } from '../api/exchange-code';
import { deepLinkFor, REDIRECT_URI_KEY, STATE_KEY } from '../model/callback-link';
import { decodeOAuthState, STATE_PROVIDER_NAMES } from '../model/oauth-state';

type Screen =
  { kind: 'error'; message?: string } | { kind: 'connecting' } | { kind: 'handover'; link: string };

const INTEGRATIONS = '/app/settings/integrations';

function sessionItem(key: string): string | null {
  try {
    return sessionStorage.getItem(key);
  } catch {
    return null;
  }
}

function forgetConnect(): void {
  try {
    sessionStorage.removeItem(STATE_KEY);
    sessionStorage.removeItem(REDIRECT_URI_KEY);
  } catch {
    // Nothing was kept where storage is unavailable.
  }
}

function firstScreen(code: string | null, state: string | null): Screen {
  if (!code || !state)
    return { kind: 'error', message: 'OAuth callback is missing required parameters.' };
  if (decodeOAuthState(state).platform === 'desktop' || isDesktop()) {
    return { kind: 'handover', link: deepLinkFor(code, state) };
  }
  if (sessionItem(STATE_KEY) !== state) {
    console.warn('[OAuthCallback] Refusing a callback that no connect in this tab started');
    return {
      kind: 'error',
      message: 'This connection was not started here. Please go back to the app and try again.',
    };
  }
  if (!decodeOAuthState(state).provider) {
    return { kind: 'error', message: 'Could not determine integration provider.' };
  }
  return { kind: 'connecting' };
}

export function OAuthCallbackPage({ signInLoaded }: { signInLoaded: boolean }) {
  const navigate = useNavigate();
  const [params] = useSearchParams();
  const code = params.get('code');
  const state = params.get('state');
  const [screen, setScreen] = useState<Screen>(() => firstScreen(code, state));
  const started = useRef(false);
  const { mutateAsync: exchange } = useExchangeCode();

  useEffect(() => {
    if (screen.kind === 'handover') window.location.href = screen.link;
  }, [screen]);

  useEffect(() => {
    if (screen.kind !== 'connecting' || !signInLoaded || started.current || !code || !state) return;
    started.current = true;
    // One exchange per connect: the kept state is spent here.
    const redirectUri = sessionItem(REDIRECT_URI_KEY);
    forgetConnect();
    const provider = decodeOAuthState(state).provider!;
    const label = STATE_PROVIDER_NAMES[provider];
    exchange({ provider, code, state, redirectUri }).then(
      () => void navigate(INTEGRATIONS, { replace: true, state: { connected: provider, label } }),
      (cause: unknown) => {
        console.error('OAuth code exchange failed:', cause);
        setScreen({
          kind: 'error',
          message: serviceErrorText(cause) ?? `Failed to connect ${label}.`,
        });
      },
    );
  }, [screen.kind, signInLoaded, code, state, navigate, exchange]);

  return (
    <main
      data-page="oauth-callback"
      className="flex h-full min-h-screen items-center justify-center bg-white p-6 text-center font-[system-ui]"
    >
      <div className="flex max-w-[420px] flex-col items-center gap-2">
        {screen.kind === 'error' && (
          <>
            <h1 className="text-[20px] font-semibold text-[#111111]">Something went wrong</h1>
            <p className="text-[14px] text-[#555555]">
              {screen.message ?? 'Please go back to the app and try again.'}
            </p>
            <button
              type="button"
              onClick={() => void navigate(INTEGRATIONS, { replace: true })}
              className="mt-4 h-10 rounded-full bg-black px-5 text-[14px] font-medium text-white"
            >
              Back to Integrations
            </button>
          </>
        )}
        {screen.kind === 'connecting' && (
          <>
            <h1 className="text-[20px] font-semibold text-[#111111]">Connecting your account...</h1>
            <p className="text-[14px] text-[#555555]">
              Please wait while we finish setting things up.
            </p>
          </>
        )}
        {screen.kind === 'handover' && (
          <>
            <h1 className="text-[20px] font-semibold text-[#111111]">Authorization successful</h1>
            <p className="text-[14px] text-[#555555]">Redirecting to Tolvek app...</p>
            <p className="mt-4 text-[13px] text-[#777777]">
              If the app doesn&apos;t open automatically,{' '}
              <a href={screen.link} className="font-medium text-[#1F5FCC] underline">
                click here
              </a>
              .
            </p>
            <p className="text-[13px] text-[#777777]">
              You can close this tab after the app opens.
            </p>
          </>
        )}
      </div>
    </main>
  );
}
