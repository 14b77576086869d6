// The app's toasts: bottom right, one above the other, above any card in that corner.
import { Toaster as SonnerToaster } from 'sonner';
import { TOAST_DURATION } from '../lib/toast';
import { TOAST_OFFSET, toastBottomOffset } from './toast-clearance';

const toastStyle = {
  background: '#1a1a1a',
  color: '#FFFFFF',
  border: 'none',
  borderRadius: '16px',
  padding: '16px 20px',
  fontSize: '14px',
  fontWeight: 500,
  boxShadow: '0 8px 32px rgba(0, 0, 0, 0.25), 0 2px 8px rgba(0, 0, 0, 0.15)',
  width: '360px',
  maxWidth: '90vw',
};

export function Toaster() {
  return (
    <SonnerToaster
      position="bottom-right"
      offset={{
        top: TOAST_OFFSET,
        right: TOAST_OFFSET,
        left: TOAST_OFFSET,
        bottom: toastBottomOffset,
      }}
      gap={8}
      visibleToasts={5}
      // Every toast shown in full, one above the other: a lasting warning is never stacked
      // behind a passing notice.
      expand
      duration={TOAST_DURATION.DEFAULT}
      toastOptions={{ style: toastStyle }}
    />
  );
}
