// The key that binds a sync session to the signed-in user: 16 characters of the user id.
const BIND_KEY_LENGTH = 16;

export function makeBindKey(userId: unknown): string {
  if (typeof userId !== 'string' || userId === '')
    throw new Error('User ID is required to generate bind key');
  return userId.slice(0, BIND_KEY_LENGTH).padEnd(BIND_KEY_LENGTH, '0');
}
