// The part of the main window that belongs to one signed-in session: its providers, pages,
// lists, search text and notices. When a signed-in user goes (Log Out, a session the
// service ended, another account signing in) all of it is mounted afresh, so nothing the
// session held in memory shows to whoever comes next, and what its unfinished work hands
// back later lands in components that are gone. Signing in after nobody keeps what is
// mounted: nothing of a session is in it yet.
import { Fragment, useLayoutEffect, useState, type ReactNode } from 'react';
import { useAuth } from '../lib/auth/useAuth';
import { dismissToast } from '../lib/toast';

interface Scope {
  uid: string | null;
  generation: number;
}

export function SessionScope({ children }: { children: ReactNode }) {
  const uid = useAuth().user?.uid ?? null;
  const [scope, setScope] = useState<Scope>({ uid, generation: 0 });
  let current = scope;
  if (scope.uid !== uid) {
    current = { uid, generation: scope.uid === null ? scope.generation : scope.generation + 1 };
    setScope(current);
  }
  const { generation } = current;

  // The session's notices go with it, before the next session's toaster shows what is left.
  useLayoutEffect(() => {
    if (generation > 0) dismissToast();
  }, [generation]);

  return <Fragment key={generation}>{children}</Fragment>;
}
