// The identity provider's current token for the chat streams, which go around the API
// client (its buffered transport would hold an answer back until it ends).
import { identityProvider } from '../identity';

/** The signed-in user's token; fails with `notSignedIn` when there is none. */
export async function identityToken(notSignedIn: string): Promise<string> {
  const user = identityProvider().currentUser();
  const token = user ? await user.getIdToken().catch(() => '') : '';
  if (!token) throw new Error(notSignedIn);
  return token;
}
