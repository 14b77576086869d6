// Every message to the user goes through these; the caller's options win over the defaults.
import { toast, type ExternalToast } from 'sonner';

export const TOAST_DURATION = { DEFAULT: 4_000, LONG: 6_000, PERSISTENT: Infinity } as const;

export type ToastOptions = Pick<ExternalToast, 'id' | 'description' | 'duration' | 'action'>;

export function toastSuccess(message: string, options?: ToastOptions) {
  return toast.success(message, { duration: TOAST_DURATION.DEFAULT, ...options });
}

export function toastError(message: string, options?: ToastOptions) {
  return toast.error(message, { duration: TOAST_DURATION.LONG, ...options });
}

export function toastWarning(message: string, options?: ToastOptions) {
  return toast.warning(message, { duration: TOAST_DURATION.DEFAULT, ...options });
}

export function toastInfo(message: string, options?: ToastOptions) {
  return toast.info(message, { duration: TOAST_DURATION.DEFAULT, ...options });
}

/** A toast that stays until the caller dismisses it with the id this returns. */
export function toastLoading(message: string, options?: ToastOptions): string | number {
  return toast.loading(message, { duration: TOAST_DURATION.PERSISTENT, ...options });
}

export function dismissToast(id?: string | number): void {
  toast.dismiss(id);
}
