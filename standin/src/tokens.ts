// Bearer tokens the stand-in accepts: identity tokens issued to a uid (by the identity
// emulator routes, or through the control API), each with an expiry; revoking one makes the
// service answer 401. They are shaped like the identity provider's own tokens: unsigned
// JWTs whose claims the client library reads (expiry, issue time, uid).
import { randomBytes } from 'node:crypto';

export interface TokenEntry {
  uid: string;
  expiresAt: number;
}

/** The stand-in's identity project; its tokens name it as issuer and audience. */
export const PROJECT_ID = 'tolvek-standin';

function base64Url(value: unknown): string {
  return Buffer.from(JSON.stringify(value)).toString('base64url');
}

/** An unsigned JWT carrying `claims` and a random id, so that no two are alike. */
export function unsignedJwt(claims: Record<string, unknown>): string {
  return `${base64Url({ alg: 'none', typ: 'JWT' })}.${base64Url({ ...claims, jti: randomBytes(12).toString('hex') })}.`;
}

export class TokenRegistry {
  private readonly tokens = new Map<string, TokenEntry>();

  issue(uid: string, ttlMs = 3_600_000, claims: Record<string, unknown> = {}): string {
    const now = Date.now();
    const token = unsignedJwt({
      iss: `https://securetoken.google.com/${PROJECT_ID}`,
      aud: PROJECT_ID,
      auth_time: Math.floor(now / 1000),
      user_id: uid,
      sub: uid,
      iat: Math.floor(now / 1000),
      exp: Math.floor((now + ttlMs) / 1000),
      ...claims,
    });
    this.tokens.set(token, { uid, expiresAt: now + ttlMs });
    return token;
  }

  /** The uid of a valid token, or undefined. */
  verify(token: string): string | undefined {
    const entry = this.tokens.get(token);
    if (!entry || entry.expiresAt <= Date.now()) return undefined;
    return entry.uid;
  }

  /** Every token still valid, for keeping across runs. */
  snapshot(): [string, TokenEntry][] {
    const now = Date.now();
    return [...this.tokens].filter(([, entry]) => entry.expiresAt > now);
  }

  restore(entries: [string, TokenEntry][]): void {
    for (const [token, entry] of entries) this.tokens.set(token, entry);
  }

  revoke(token?: string): void {
    if (token === undefined) this.tokens.clear();
    else this.tokens.delete(token);
  }
}

/** The token of an "Authorization: Bearer …" header, or undefined. */
export function bearerToken(header: string | undefined): string | undefined {
  const match = /^Bearer (\S+)$/.exec(header ?? '');
  return match?.[1];
}
