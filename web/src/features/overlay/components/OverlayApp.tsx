// The overlay window's page: the floating bar and the live transcript, mirroring the
// recording the main window runs. Nothing is drawn before the first state arrives.
import { useRef, useState } from 'react';
import { MeetingEvents, WindowLabels } from '../../../lib/meetings/window-events';
import { getCurrentWindow } from '../../../platform/desktop/window';
import { emitTo, invoke, type HostEventName } from '../../../platform/host';
import { useClickThrough } from '../hooks/useClickThrough';
import { useOverlayState } from '../hooks/useOverlayState';
import { ControlBar } from './ControlBar';
import { TranscriptPanel } from './TranscriptPanel';

function logged(what: string) {
  return (cause: unknown) => console.error(`[OverlayApp] ${what}:`, cause);
}

function tellMain(event: HostEventName) {
  return emitTo(WindowLabels.MAIN, event, {}).catch(logged(`Failed to send ${event}`));
}

function startDragging() {
  getCurrentWindow().startDragging().catch(logged('Failed to start dragging'));
}

export function OverlayApp() {
  const { state, shown } = useOverlayState();
  const [transcriptOpen, setTranscriptOpen] = useState(false);
  const bar = useRef<HTMLDivElement>(null);
  const panel = useRef<HTMLDivElement>(null);
  useClickThrough(bar, panel, transcriptOpen);

  if (!shown) return null;
  const paused = state.status === 'paused';
  return (
    <div className="flex w-[561px] flex-col items-center pt-2" data-overlay={state.status}>
      <ControlBar
        barRef={bar}
        paused={paused}
        transcriptOpen={transcriptOpen}
        onOpenApp={() => void invoke('focus_main_window').catch(logged('Failed to focus app'))}
        onPauseOrResume={() =>
          void tellMain(paused ? MeetingEvents.OVERLAY_RESUME : MeetingEvents.OVERLAY_PAUSE)
        }
        onStop={() => {
          // The overlay closes itself at once; the main window's reply may be slow.
          void tellMain(MeetingEvents.OVERLAY_STOP).then(() =>
            invoke('close_overlay_window').catch(logged('Failed to close overlay')),
          );
        }}
        onToggleTranscript={() => setTranscriptOpen((open) => !open)}
        onDragStart={startDragging}
      />
      <TranscriptPanel
        panelRef={panel}
        open={transcriptOpen}
        segments={state.segments}
        onHide={() => setTranscriptOpen(false)}
        onDragStart={startDragging}
      />
    </div>
  );
}
