// The recording as the main window reports it. The overlay holds no state of its own:
// it asks for the current state when it opens and shows itself at the first one.
import { useEffect, useState } from 'react';
import {
  MeetingEvents,
  WindowLabels,
  type OverlayState,
} from '../../../lib/meetings/window-events';
import { emitTo, invoke, listen } from '../../../platform/host';

const initialState: OverlayState = { status: 'recording', duration: 0, segments: [] };

function logFailure(what: string) {
  return (cause: unknown) => console.error(`[OverlayApp] ${what}:`, cause);
}

export function useOverlayState(): { state: OverlayState; shown: boolean } {
  const [state, setState] = useState(initialState);
  const [shown, setShown] = useState(false);

  useEffect(() => {
    let active = true;
    let first = true;
    let stop: (() => Promise<void>) | undefined;
    const showWindow = async () => {
      console.log('[OverlayApp] macOS detected - enabling click-through with cursor tracking');
      await invoke('set_overlay_ignore_cursor', { ignore: true }).catch(
        logFailure('Failed to enable click-through'),
      );
      await invoke('show_overlay_window').catch(logFailure('Failed to show overlay'));
      await emitTo(WindowLabels.MAIN, MeetingEvents.OVERLAY_SHOWN, {}).catch(
        logFailure('Failed to report overlay shown'),
      );
    };
    void listen<OverlayState>(MeetingEvents.RECORDING_STATE_UPDATE, (next) => {
      setState(next);
      if (!first) return;
      first = false;
      setShown(true);
      void showWindow();
    }).then((unlisten) => {
      if (!active) return void unlisten();
      stop = unlisten;
      void emitTo(WindowLabels.MAIN, MeetingEvents.OVERLAY_READY, {}).catch(
        logFailure('Failed to report ready'),
      );
    });
    return () => {
      active = false;
      void stop?.();
    };
  }, []);

  return { state, shown };
}
