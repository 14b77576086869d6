// The service's sign-in calls: e-mail codes, the desktop sign-in through the system
// browser, and the provider's sign-in page that the browser opens. Each success hands out
// a custom token that the identity emulator routes redeem. The codes a real service
// would e-mail are read back through the control API.
import type { Router } from '../router.ts';
import { bodyJson, data, error, json, requestOrigin, textField } from '../http.ts';
import { accountByUid, accountForEmail, accounts, MAX_CODE_ATTEMPTS, RESEND_WAIT_MS } from '../identity.ts';

const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const PROVIDERS = new Set(['google', 'apple']);

function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

function html(res: import('node:http').ServerResponse, status: number, body: string): void {
  res.writeHead(status, { 'Content-Type': 'text/html; charset=utf-8', 'Content-Length': Buffer.byteLength(body) });
  res.end(body);
}

export function registerAuth(router: Router): void {
  router.post(
    '/api/v1/auth/email/send-otp',
    ({ req, res, state }) => {
      const email = textField(bodyJson<{ email?: unknown }>(req)?.email).trim().toLowerCase();
      if (!EMAIL.test(email)) return error(res, 400, 'A valid email address is required');
      const previous = state.identity.codes.get(email);
      const waitMs = previous ? previous.sentAt + RESEND_WAIT_MS - Date.now() : 0;
      if (waitMs > 0)
        return json(res, 400, { error: 'Please wait before requesting a new code', ttl: Math.ceil(waitMs / 1000) });
      const code = state.identity.newCode(email);
      if (state.printSignInCodes) console.log(`Sign-in code for ${email}: ${code.code}`);
      json(res, 200, {
        message: 'OTP sent successfully',
        expiresIn: Math.round((code.expiresAt - code.sentAt) / 1000),
      });
    },
    { auth: false },
  );

  router.post(
    '/api/v1/auth/email/verify-otp',
    ({ req, res, state }) => {
      const body = bodyJson<{ email?: unknown; otp?: unknown }>(req) ?? {};
      const email = textField(body.email).trim().toLowerCase();
      const entry = state.identity.codes.get(email);
      if (!entry || entry.expiresAt <= Date.now()) {
        return error(res, 400, 'Verification code expired. Please request a new one.');
      }
      if (textField(body.otp) !== entry.code) {
        entry.failedAttempts++;
        if (entry.failedAttempts >= MAX_CODE_ATTEMPTS) {
          state.identity.codes.delete(email);
          return error(res, 429, 'Too many attempts. Please try again later.');
        }
        return error(res, 400, 'Invalid verification code');
      }
      state.identity.codes.delete(email);
      const account = accountForEmail(state, email);
      data(res, {
        token: state.identity.issueCustomToken(account.uid),
        user: { uid: account.uid, email: account.email, displayName: account.displayName },
      });
    },
    { auth: false },
  );

  router.post(
    '/api/v1/auth/desktop/start',
    ({ req, res, state }) => {
      const body = bodyJson<{ provider?: unknown; state?: unknown }>(req);
      const provider = textField(body?.provider);
      if (!PROVIDERS.has(provider)) return error(res, 400, 'Unsupported provider');
      // The app's one-time value, echoed in the link so that the app takes only the
      // link of the sign-in it started.
      const signInState = body?.state;
      if (typeof signInState !== 'string' || signInState === '' || signInState.length > 256)
        return error(res, 400, 'A sign-in state is required');
      const session = state.identity.startDesktopSession(provider, signInState);
      // The page opens in the browser at the address the app reached the service by.
      const origin = requestOrigin(req, state.origin);
      data(res, { authUrl: `${origin}/auth/desktop/authorize?session=${session}` });
    },
    { auth: false },
  );

  // The provider's page in the system browser: pick an account; the answer sends the
  // browser to the app's link with a custom token. A session is good for one sign-in.
  router.get('/auth/desktop/authorize', ({ req, res, state }) => {
    const session = req.query.get('session') ?? '';
    const started = state.identity.desktopSession(session);
    if (!started) return html(res, 400, '<!doctype html><title>Tolvek</title><p>This sign-in link has expired.</p>');
    const uid = req.query.get('uid');
    if (!uid) {
      const choices = accounts(state)
        .filter((account) => account.provider === started.provider)
        .map((account) => {
          const href = `?session=${encodeURIComponent(session)}&uid=${encodeURIComponent(account.uid)}`;
          return `<li><a href="${escapeHtml(href)}">${escapeHtml(account.displayName ?? account.email ?? account.uid)}</a></li>`;
        });
      return html(
        res,
        200,
        `<!doctype html><title>Sign in</title><h1>Choose an account</h1><ul>${choices.join('')}</ul>`,
      );
    }
    const account = accountByUid(state, uid);
    if (!account) return html(res, 404, '<!doctype html><title>Tolvek</title><p>No such account.</p>');
    state.identity.endDesktopSession(session);
    const link = new URL('tolvek://auth');
    link.searchParams.set('token', state.identity.issueCustomToken(account.uid));
    link.searchParams.set('uid', account.uid);
    link.searchParams.set('state', started.state);
    res.writeHead(302, { Location: link.toString() });
    res.end();
  });

  router.get('/terms', ({ res }) =>
    html(
      res,
      200,
      '<!doctype html><title>Terms &amp; conditions</title><h1>Terms &amp; conditions</h1><p>Stand-in terms page.</p>',
    ),
  );

  router.get('/__control/auth/otp', ({ req, res, state }) => {
    const entry = state.identity.codes.get((req.query.get('email') ?? '').trim().toLowerCase());
    if (!entry) return error(res, 404, 'No code was sent to that address');
    json(res, 200, { code: entry.code });
  });
  router.post('/__control/auth/custom-tokens', ({ req, res, state }) => {
    const uid = bodyJson<{ uid?: string }>(req)?.uid;
    if (!uid || !accountByUid(state, uid)) return error(res, 400, 'uid of a known account is required');
    json(res, 200, { token: state.identity.issueCustomToken(uid) });
  });
}
