// The map over the whole window: kind picker, downloads, zoom buttons and the move pad.
import { useEffect, useRef } from 'react';
import { useMindMapDownloads } from '../hooks/useMindMapDownloads';
import type { PreparedMap } from '../model/prepared-map';
import type { MindMapType } from '../model/types';
import { DownloadMenu } from './DownloadMenu';
import { MindMapCaptureCopy } from './MindMapCaptureCopy';
import { MindMapDrawingView } from './MindMapDrawingView';
import { MindMapTypePicker } from './MindMapTypePicker';
import { MindMapViewer, type MindMapViewerHandle } from './MindMapViewer';
import { NavigationPad } from './NavigationPad';
import { ZoomControls } from './ZoomControls';

const CENTRE = { x: 0, y: 0 };

export function MindMapFullScreen({
  prepared,
  types,
  selected,
  onSelect,
  zoom,
  onZoom,
  baseName,
  onExit,
}: {
  prepared: PreparedMap;
  types: MindMapType[];
  selected: MindMapType | undefined;
  onSelect: (type: MindMapType) => void;
  zoom: number;
  onZoom: (level: number) => void;
  baseName: string;
  onExit: () => void;
}) {
  const viewer = useRef<MindMapViewerHandle>(null);
  const root = useRef<HTMLDivElement>(null);
  const { copy, exporting, download } = useMindMapDownloads(prepared, baseName);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      // Escape first closes an open picker or menu, which handle it themselves; this runs in
      // the capture phase, before they close, so that it can see them open.
      if (event.key === 'Escape' && !root.current?.querySelector('[data-popup]')) onExit();
    };
    document.addEventListener('keydown', onKey, true);
    return () => document.removeEventListener('keydown', onKey, true);
  }, [onExit]);

  return (
    <div
      ref={root}
      role="dialog"
      aria-modal="true"
      aria-label="Mind map"
      data-mindmap-fullscreen=""
      className="fixed inset-0 z-[60] flex flex-col bg-white"
    >
      <div className="flex items-center justify-between gap-3 border-b border-[#F0F0F0] px-6 py-3">
        <div>
          {types.length > 1 && (
            <MindMapTypePicker types={types} selected={selected} onSelect={onSelect} />
          )}
        </div>
        <div className="flex items-center gap-3">
          <DownloadMenu disabled={exporting} onChoose={(format) => void download(format)} />
          <button
            type="button"
            onClick={onExit}
            className="rounded-full border border-[#E5E7EB] bg-white px-4 py-2 text-[14px] font-medium text-[#111111] hover:bg-[#F9FAFB]"
          >
            Exit Full Screen
          </button>
        </div>
      </div>
      <div className="relative flex-1">
        <MindMapViewer
          ref={viewer}
          content={<MindMapDrawingView drawing={prepared.drawing} shadows />}
          box={prepared.drawing.box}
          drawn={prepared.drawing.drawn}
          canvasSize={prepared.drawing.size}
          zoomLevel={zoom}
          onZoomChange={onZoom}
          centerOffset={CENTRE}
        />
        <div className="absolute bottom-6 left-6">
          <NavigationPad onPan={(dx, dy) => viewer.current?.panBy(dx, dy)} />
        </div>
        <div className="absolute bottom-6 right-6">
          <ZoomControls level={zoom} onChange={onZoom} />
        </div>
      </div>
      <MindMapCaptureCopy ref={copy} drawing={prepared.drawing} />
    </div>
  );
}
