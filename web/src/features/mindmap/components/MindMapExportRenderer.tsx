// An invisible drawing of a summary's mind map that archives take a one-page PDF from.
import { useImperativeHandle, useMemo, useRef, type Ref } from 'react';
import type { Summarization } from '../../../lib/recordings/model/types';
import { prepareForExport } from '../model/prepared-map';
import { exportedMap } from '../model/summary-maps';
import { MindMapCaptureCopy } from './MindMapCaptureCopy';

export interface MindMapExportRendererHandle {
  /** A map was found and read. */
  hasMindMap: boolean;
  /** The bytes of a one-page PDF of the map, titled `title`; fails with "Mind map not available". */
  exportMindMapPdf: (title?: string) => Promise<Uint8Array<ArrayBuffer>>;
}

export function MindMapExportRenderer({
  summarization,
  ref,
}: {
  summarization: Summarization | undefined;
  ref?: Ref<MindMapExportRendererHandle>;
}) {
  const prepared = useMemo(() => {
    if (!summarization) return undefined;
    return prepareForExport(exportedMap(summarization, 'Unable to parse mind map export data:'));
  }, [summarization]);
  const copy = useRef<HTMLDivElement>(null);

  useImperativeHandle(
    ref,
    () => ({
      hasMindMap: prepared !== undefined,
      exportMindMapPdf: async (title?: string) => {
        if (!prepared || !copy.current) throw new Error('Mind map not available');
        const { mindMapPdf } = await import('../export/mind-map-pdf');
        return mindMapPdf(copy.current, prepared.drawing, title);
      },
    }),
    [prepared],
  );

  return prepared ? <MindMapCaptureCopy ref={copy} drawing={prepared.drawing} /> : null;
}
