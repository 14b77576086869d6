// The identity side of the stand-in: the accounts (fixture "users"), the custom tokens
// the service hands out and the emulator redeems, refresh tokens, e-mail codes and the
// desktop sign-in sessions that end in a tolvek://auth link.
import { createHash, randomBytes, randomInt } from 'node:crypto';
import { fixture, type StandinState } from './state.ts';
import { unsignedJwt } from './tokens.ts';

export interface Account {
  uid: string;
  email: string | null;
  displayName: string | null;
  photoURL: string | null;
  /** How the account signs in: a provider's sign-in, or only e-mail codes. */
  provider: 'google' | 'apple' | 'email';
}

export interface EmailCode {
  code: string;
  sentAt: number;
  expiresAt: number;
  failedAttempts: number;
}

export const CUSTOM_TOKEN_TTL_MS = 3_600_000;
export const CODE_TTL_MS = 600_000;
export const RESEND_WAIT_MS = 60_000;
export const MAX_CODE_ATTEMPTS = 5;
export const DESKTOP_SESSION_TTL_MS = 600_000;

export class IdentityStore {
  private readonly customTokens = new Map<string, { uid: string; expiresAt: number }>();
  private readonly refreshTokens = new Map<string, string>();
  readonly codes = new Map<string, EmailCode>();
  private readonly desktopSessions = new Map<string, { provider: string; state: string; expiresAt: number }>();

  clear(): void {
    this.customTokens.clear();
    this.refreshTokens.clear();
    this.codes.clear();
    this.desktopSessions.clear();
  }

  issueCustomToken(uid: string): string {
    const now = Date.now();
    const token = unsignedJwt({
      aud: 'https://identitytoolkit.googleapis.com/google.identity.identitytoolkit.v1.IdentityToolkit',
      uid,
      iat: Math.floor(now / 1000),
      exp: Math.floor((now + CUSTOM_TOKEN_TTL_MS) / 1000),
    });
    this.customTokens.set(token, { uid, expiresAt: now + CUSTOM_TOKEN_TTL_MS });
    return token;
  }

  /** The uid a custom token was issued to, while it is valid. */
  customTokenUid(token: string): string | undefined {
    const entry = this.customTokens.get(token);
    return entry && entry.expiresAt > Date.now() ? entry.uid : undefined;
  }

  /** The refresh tokens of signed-in sessions, the one part worth keeping across runs. */
  snapshotRefreshTokens(): [string, string][] {
    return [...this.refreshTokens];
  }

  restoreRefreshTokens(entries: [string, string][]): void {
    for (const [token, uid] of entries) this.refreshTokens.set(token, uid);
  }

  issueRefreshToken(uid: string): string {
    const token = randomBytes(24).toString('base64url');
    this.refreshTokens.set(token, uid);
    return token;
  }

  refreshTokenUid(token: string): string | undefined {
    return this.refreshTokens.get(token);
  }

  newCode(email: string): EmailCode {
    const now = Date.now();
    const entry = {
      code: String(randomInt(0, 1_000_000)).padStart(6, '0'),
      sentAt: now,
      expiresAt: now + CODE_TTL_MS,
      failedAttempts: 0,
    };
    this.codes.set(email, entry);
    return entry;
  }

  startDesktopSession(provider: string, state: string): string {
    const id = randomBytes(16).toString('hex');
    this.desktopSessions.set(id, { provider, state, expiresAt: Date.now() + DESKTOP_SESSION_TTL_MS });
    return id;
  }

  /** The provider and the app's state of a live session, without using it up. */
  desktopSession(id: string): { provider: string; state: string } | undefined {
    const session = this.desktopSessions.get(id);
    return session && session.expiresAt > Date.now() ? { provider: session.provider, state: session.state } : undefined;
  }

  endDesktopSession(id: string): void {
    this.desktopSessions.delete(id);
  }
}

export function accounts(state: StandinState): Account[] {
  return fixture<Account[]>(state, 'users');
}

export function accountByUid(state: StandinState, uid: string): Account | undefined {
  return accounts(state).find((account) => account.uid === uid);
}

/** The account of an e-mail address; a new address gets a new e-mail-only account. */
export function accountForEmail(state: StandinState, email: string): Account {
  const known = accounts(state).find((account) => account.email?.toLowerCase() === email);
  if (known) return known;
  const account: Account = {
    uid: `user-${createHash('sha256').update(email).digest('hex').slice(0, 12)}`,
    email,
    displayName: null,
    photoURL: null,
    provider: 'email',
  };
  accounts(state).push(account);
  return account;
}
