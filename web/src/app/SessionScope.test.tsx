import { act, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { Toaster } from '../components/Toaster';
import { AuthContext, type AuthContextValue, type SignedInUser } from '../lib/auth/useAuth';
import { dismissToast, toastError, TOAST_DURATION } from '../lib/toast';
import { SessionScope } from './SessionScope';

const person = (uid: string): SignedInUser => ({
  uid,
  email: `${uid}@example.com`,
  displayName: uid,
  photoURL: null,
  imageUrl: null,
  profileImageUrl: null,
  provider: 'google',
});

function auth(user: SignedInUser | null): AuthContextValue {
  const nothing = () => Promise.resolve();
  return {
    user,
    loading: false,
    error: null,
    signInWithGoogle: nothing,
    signInWithApple: nothing,
    signOut: nothing,
  };
}

/** Text typed into the scope, as a search field or an in-memory list holds it. */
function Typed() {
  const [text, setText] = useState('');
  return <input aria-label="typed" value={text} onChange={(e) => setText(e.target.value)} />;
}

function Window({ user }: { user: SignedInUser | null }) {
  return (
    <AuthContext.Provider value={auth(user)}>
      <SessionScope>
        <Toaster />
        <Typed />
      </SessionScope>
    </AuthContext.Provider>
  );
}

const typed = () => screen.getByLabelText<HTMLInputElement>('typed').value;

afterEach(() => dismissToast());

describe('the session scope', () => {
  it.each([
    { change: 'Log Out', from: person('ada'), to: null, kept: '' },
    { change: 'another account', from: person('ada'), to: person('ben'), kept: '' },
    { change: 'signing in after nobody', from: null, to: person('ada'), kept: 'typed before' },
    { change: 'the same user again', from: person('ada'), to: person('ada'), kept: 'typed before' },
  ])('after $change, keeps "$kept" of what was typed', ({ from, to, kept }) => {
    const { rerender } = render(<Window user={from} />);
    fireEvent.change(screen.getByLabelText('typed'), { target: { value: 'typed before' } });
    rerender(<Window user={to} />);
    expect(typed()).toBe(kept);
  });

  it("takes the session's notices away with it, and shows the next session's", async () => {
    const { rerender } = render(<Window user={person('ada')} />);
    act(() => {
      toastError("Couldn't save your changes yet - retrying", {
        duration: TOAST_DURATION.PERSISTENT,
        action: { label: 'Discard', onClick: () => {} },
      });
    });
    await screen.findByText("Couldn't save your changes yet - retrying");

    rerender(<Window user={null} />);
    act(() => {
      toastError('Signed out successfully');
    });
    await screen.findByText('Signed out successfully');
    expect(screen.queryByText("Couldn't save your changes yet - retrying")).toBeNull();
    expect(screen.queryByRole('button', { name: 'Discard' })).toBeNull();
  });
});
