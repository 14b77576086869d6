import { Toaster as SonnerToaster } from 'sonner';
import { TOAST_DURATION } from '../lib/toast';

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
      offset={24}
      gap={8}
      visibleToasts={5}
      expand={false}
      duration={TOAST_DURATION.DEFAULT}
      toastOptions={{ style: toastStyle }}
    />
  );
}
