// The floating overlay window of a running recording, opened and closed through the host.
import { useCallback, type RefObject } from 'react';
import { invoke } from '../../../platform/host';
import type { RecordingState } from '../hooks/useRecording';

const TAG = '[RecordingContext]';

type Update = (change: (state: RecordingState) => RecordingState) => void;

export function useOverlayWindow(stateRef: RefObject<RecordingState>, update: Update) {
  const openOverlay = useCallback(async () => {
    update((current) => ({ ...current, isOverlayOpen: true }));
    try {
      await invoke('create_overlay_window');
    } catch (cause) {
      console.error(`${TAG} Failed to open overlay:`, cause);
      update((current) => ({ ...current, isOverlayOpen: false }));
    }
  }, [update]);

  const closeOverlay = useCallback(async () => {
    try {
      await invoke('close_overlay_window');
      update((current) => ({ ...current, isOverlayOpen: false }));
    } catch (cause) {
      console.error(`${TAG} Failed to close overlay:`, cause);
    }
  }, [update]);

  /** Closes the overlay of a recording that ends; it counts as closed even when the host fails. */
  const dismissOverlay = useCallback(async () => {
    if (!stateRef.current.isOverlayOpen) return;
    try {
      await invoke('close_overlay_window');
    } catch (cause) {
      console.error(`${TAG} Failed to close overlay:`, cause);
    }
    update((current) => ({ ...current, isOverlayOpen: false }));
  }, [stateRef, update]);

  return { openOverlay, closeOverlay, dismissOverlay };
}
