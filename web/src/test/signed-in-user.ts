// Test support: a user the app holds as signed in.
import type { SignedInUser } from '../lib/auth/useAuth';

export const ada: SignedInUser = {
  uid: 'user-ada',
  email: 'ada@example.com',
  displayName: 'Ada',
  photoURL: null,
  imageUrl: null,
  profileImageUrl: null,
  provider: 'google',
};
