// Invites to an organisation, carried by the page's address, by a tolvek:// link or by
// an earlier visit. One attempt per key: the user is asked first (a link alone never
// joins anyone to an organisation); afterwards the key is gone from memory, storage and
// the address.
import { useQueryClient } from '@tanstack/react-query';
import { useCallback, useEffect, useRef, useState, type MutableRefObject } from 'react';
import { NetworkRequesterError } from '../../../lib/api/errors';
import { withoutQuery } from '../../../lib/api/network-requester';
import type { SignedInUser } from '../../../lib/auth/useAuth';
import { InPageEvents, onInPage } from '../../../lib/in-page-events';
import { toastError, toastSuccess } from '../../../lib/toast';
import { useAcceptInvite } from '../api/accept-invite';
import { inviteDetailsQuery } from '../api/invite-details';
import {
  clearPendingInvite,
  findInviteToken,
  invitePreview,
  readPendingInvite,
  storePendingInvite,
  withoutInviteToken,
} from '../lib/invites';
import { errorMessage } from '../lib/signed-in-user';

/** The invite waiting for the user's answer, with the organisation it leads to. */
export interface InviteQuestion {
  token: string;
  organization: string;
}

/** Takes the invite keys out of the page's address, so that nothing finds them again. */
function removeInviteFromAddress(): void {
  try {
    const cleaned = withoutInviteToken(window.location.href);
    if (cleaned !== window.location.href)
      window.history.replaceState(window.history.state, '', cleaned);
  } catch (cause) {
    console.warn('[Invite] Could not clean the address:', cause);
  }
}

export function useInvites(
  user: SignedInUser | null,
  userRef: MutableRefObject<SignedInUser | null>,
) {
  const queryClient = useQueryClient();
  const { mutateAsync: acceptInvite } = useAcceptInvite();
  // An invite in the address when the app opens, else one kept from an earlier visit.
  const [pendingInvite, setPendingInvite] = useState<string | null>(
    () => findInviteToken(window.location.href) ?? readPendingInvite(),
  );
  const [askingToJoin, setAskingToJoin] = useState<InviteQuestion | null>(null);
  const triedInvites = useRef(new Set<string>());

  const storeInvite = useCallback((token: string) => {
    console.log('[Invite] Storing invite token to state and localStorage');
    storePendingInvite(token);
    setPendingInvite(token);
  }, []);

  const forgetInvite = useCallback((token: string) => {
    clearPendingInvite();
    setPendingInvite((pending) => (pending === token ? null : pending));
    removeInviteFromAddress();
  }, []);

  const inviteFailed = useCallback(
    (token: string, cause: unknown) => {
      console.error('[Invite] Failed to accept invite:', cause);
      console.error('[Invite] Error details:', {
        message: errorMessage(cause),
        response: cause instanceof NetworkRequesterError ? cause.data : undefined,
      });
      forgetInvite(token);
      toastError('Failed to accept invitation');
    },
    [forgetInvite],
  );

  const accept = useCallback(
    async (token: string) => {
      if (triedInvites.current.has(token)) return;
      triedInvites.current.add(token);
      console.log('[Invite] Looking up invite:', invitePreview(token));
      try {
        const details = await queryClient.fetchQuery(inviteDetailsQuery(token));
        setAskingToJoin({ token, organization: details.organizationName || 'this organization' });
      } catch (cause) {
        inviteFailed(token, cause);
      }
    },
    [queryClient, inviteFailed],
  );

  const join = useCallback(
    async (token: string) => {
      setAskingToJoin(null);
      console.log('[Invite] Attempting invite accept with token:', invitePreview(token));
      try {
        const response = await acceptInvite(token);
        console.log('[Invite] API response:', response);
        forgetInvite(token);
        console.log('[Invite] Invite accepted successfully');
        toastSuccess('Invitation accepted');
        await queryClient.invalidateQueries();
        console.log('[Invite] Queries invalidated, data refreshed');
      } catch (cause) {
        inviteFailed(token, cause);
      }
    },
    [acceptInvite, queryClient, forgetInvite, inviteFailed],
  );

  const decline = useCallback(
    (token: string) => {
      setAskingToJoin(null);
      console.log('[Invite] Invite declined:', invitePreview(token));
      forgetInvite(token);
    },
    [forgetInvite],
  );

  useEffect(() => {
    console.log('[Invite] Checking URL on mount:', withoutQuery(window.location.href));
    const fromUrl = findInviteToken(window.location.href);
    console.log('[Invite] Token from URL:', fromUrl ? invitePreview(fromUrl) : null);
    if (fromUrl) {
      console.log('[Invite] Found invite token in URL');
      console.log('[Invite] Found token in URL on mount, storing');
      console.log('[Invite] Storing invite token to state and localStorage');
      storePendingInvite(fromUrl);
    } else if (readPendingInvite()) {
      console.log('[Invite] Found token in localStorage, restoring');
    }
  }, []);

  useEffect(() => {
    if (!user || !pendingInvite || triedInvites.current.has(pendingInvite)) return;
    console.log('[Invite] User available with pending token, accepting invite');
    void accept(pendingInvite);
  }, [user, pendingInvite, accept]);

  useEffect(() => {
    const stopStored = onInPage<{ token?: unknown } | undefined>(
      InPageEvents.INVITE_TOKEN_STORED,
      (detail) => {
        const token = typeof detail?.token === 'string' ? detail.token : null;
        if (!token) return;
        if (userRef.current) void accept(token);
        else setPendingInvite(token);
      },
    );
    const lookAgain = () => {
      const token = findInviteToken(window.location.href);
      if (!token || triedInvites.current.has(token)) return;
      console.log('[Invite] Found invite token in URL');
      if (userRef.current) void accept(token);
      else storeInvite(token);
    };
    window.addEventListener('popstate', lookAgain);
    window.addEventListener('hashchange', lookAgain);
    window.addEventListener('focus', lookAgain);
    return () => {
      stopStored();
      window.removeEventListener('popstate', lookAgain);
      window.removeEventListener('hashchange', lookAgain);
      window.removeEventListener('focus', lookAgain);
    };
  }, [accept, storeInvite, userRef]);

  return { askingToJoin, storeInvite, join, decline };
}
