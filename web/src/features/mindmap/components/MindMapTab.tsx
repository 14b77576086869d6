// The Mind Map tab of the recording workspace: the selected summary version's map fitted
// into the tab, and a full-screen view to explore and download it.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { Summarization } from '../../../lib/recordings/model/types';
import { mindMapFileBase } from '../model/file-name';
import { prepareForTab } from '../model/prepared-map';
import { availableTypes, defaultType, readMap, tabMaps } from '../model/summary-maps';
import type { MindMapType } from '../model/types';
import { MindMapDrawingView } from './MindMapDrawingView';
import { MindMapFullScreen } from './MindMapFullScreen';
import { MindMapStateView, type MindMapViewState } from './MindMapStateView';
import { MindMapViewer } from './MindMapViewer';

const CENTRE = { x: 0, y: 0 };
/** The strip at the bottom of the compact view that its "EXPAND MIND MAP" button covers. */
const EXPAND_BUTTON_STRIP = 56;

export interface MindMapTabProps {
  summarization: Summarization | undefined;
  title: string;
  state: 'ready' | 'processing' | 'error' | 'empty';
  processing: boolean;
  onFullscreenChange: (fullscreen: boolean) => void;
}

export function MindMapTab({
  summarization,
  title,
  state,
  processing,
  onFullscreenChange,
}: MindMapTabProps) {
  const maps = useMemo(() => (summarization ? tabMaps(summarization) : {}), [summarization]);
  const types = useMemo(() => availableTypes(maps), [maps]);
  const initialType = defaultType(maps);
  const [selected, setSelected] = useState<{ type: MindMapType | undefined; from: unknown }>({
    type: initialType,
    from: initialType,
  });
  // A new default (another version, another recording) brings the selection back to it.
  const type = selected.from === initialType ? selected.type : initialType;
  const [zoom, setZoom] = useState(1);
  const [fullScreen, setFullScreen] = useState(false);

  const prepared = useMemo(
    () => prepareForTab(type ? readMap(maps, type, 'Failed to parse mind map data:') : undefined),
    [maps, type],
  );

  const latestChange = useRef(onFullscreenChange);
  useEffect(() => {
    latestChange.current = onFullscreenChange;
  });
  // Leaving the tab while full screen gives the title bar its own background back.
  useEffect(() => () => latestChange.current(false), []);
  const changeFullScreen = useCallback((on: boolean) => {
    setFullScreen(on);
    latestChange.current(on);
  }, []);
  const exit = useCallback(() => changeFullScreen(false), [changeFullScreen]);

  if (!prepared) {
    const view: MindMapViewState =
      processing || state === 'processing'
        ? 'building'
        : state === 'error'
          ? 'unavailable'
          : 'none';
    return <MindMapStateView state={view} />;
  }

  return (
    <div data-mindmap-tab="">
      <div className="relative h-[min(520px,calc(100vh-180px))] min-h-[360px] overflow-hidden rounded-xl border border-[#F0F0F0]">
        {!fullScreen && (
          <MindMapViewer
            content={<MindMapDrawingView drawing={prepared.drawing} shadows />}
            box={prepared.drawing.box}
            drawn={prepared.drawing.drawn}
            head={prepared.drawing.head}
            reservedBottom={EXPAND_BUTTON_STRIP}
            canvasSize={prepared.drawing.size}
            centerOffset={CENTRE}
            fitToView
          />
        )}
        <button
          type="button"
          onClick={() => changeFullScreen(true)}
          className="absolute bottom-4 right-4 rounded-full bg-[#111111] px-4 py-2 text-[12px] font-semibold tracking-wide text-white hover:bg-[#333333]"
        >
          EXPAND MIND MAP
        </button>
      </div>
      {fullScreen && (
        <MindMapFullScreen
          prepared={prepared}
          types={types}
          selected={type}
          onSelect={(next) => setSelected({ type: next, from: initialType })}
          zoom={zoom}
          onZoom={setZoom}
          baseName={mindMapFileBase(type, title)}
          onExit={exit}
        />
      )}
    </div>
  );
}
