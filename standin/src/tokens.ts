// Bearer tokens the stand-in accepts: issued to a uid through the control API (and
// later by the identity routes), each with an expiry; revoking one makes the service answer 401.
import { randomBytes } from 'node:crypto';

interface TokenEntry {
  uid: string;
  expiresAt: number;
}

export class TokenRegistry {
  private readonly tokens = new Map<string, TokenEntry>();

  issue(uid: string, ttlMs = 3_600_000): string {
    const token = `standin.${uid}.${randomBytes(12).toString('hex')}`;
    this.tokens.set(token, { uid, expiresAt: Date.now() + ttlMs });
    return token;
  }

  /** The uid of a valid token, or undefined. */
  verify(token: string): string | undefined {
    const entry = this.tokens.get(token);
    if (!entry || entry.expiresAt <= Date.now()) return undefined;
    return entry.uid;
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
