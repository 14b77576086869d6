// In the desktop the upload worker runs while a user is signed in, from the app's start, so
// recordings left in the outbox by a crash, a restart or a sign-out are sent without
// waiting for a new recording; audio a kill left in the outbox without its row goes at start.
import { useEffect } from 'react';
import { useAuth } from '../../../lib/auth/useAuth';
import { isDesktop } from '../../../platform/host';
import { removeUncommittedAudio } from '../outbox/uncommitted-audio';
import { startWorker, stopWorker } from '../worker/upload-worker';

export function UploadWorkerRunner() {
  const uid = useAuth().user?.uid;
  // Audio files a kill left without their rows go at start, whoever signs in.
  useEffect(() => {
    if (isDesktop()) void removeUncommittedAudio();
  }, []);
  useEffect(() => {
    if (!uid || !isDesktop()) return;
    startWorker();
    return () => stopWorker();
  }, [uid]);
  return null;
}
