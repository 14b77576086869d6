// In the desktop the upload worker runs while a user is signed in, from the app's start, so
// recordings left in the outbox by a crash, a restart or a sign-out are sent without
// waiting for a new recording.
import { useEffect } from 'react';
import { useAuth } from '../../../lib/auth/useAuth';
import { isDesktop } from '../../../platform/host';
import { startWorker, stopWorker } from '../worker/upload-worker';

export function UploadWorkerRunner() {
  const uid = useAuth().user?.uid;
  useEffect(() => {
    if (!uid || !isDesktop()) return;
    startWorker();
    return () => stopWorker();
  }, [uid]);
  return null;
}
