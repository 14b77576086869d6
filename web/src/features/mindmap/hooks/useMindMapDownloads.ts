// Runs one download at a time from the map's off-screen copy and tells the user how it went.
import { useCallback, useRef, useState } from 'react';
import { dismissToast, toastError, toastLoading, toastSuccess } from '../../../lib/toast';
import type { MindMapFormat } from '../export/formats';
import type { PreparedMap } from '../model/prepared-map';

export function useMindMapDownloads(prepared: PreparedMap, baseName: string) {
  const copy = useRef<HTMLDivElement>(null);
  const [exporting, setExporting] = useState(false);
  const running = useRef(false);

  const download = useCallback(
    async (format: MindMapFormat) => {
      if (running.current) return;
      running.current = true;
      setExporting(true);
      const label = format.toUpperCase();
      const progress = toastLoading(`Exporting ${label}…`);
      try {
        if (!copy.current) throw new Error('Mind map not available');
        // The picture and PDF libraries load on the first export, not with the page.
        const { downloadMindMap } = await import('../export/download-mind-map');
        await downloadMindMap(format, prepared, copy.current, baseName);
        toastSuccess(`${label} exported successfully`);
      } catch (cause) {
        console.error('Failed to export mind map:', cause);
        toastError(`Failed to export ${label}`);
      } finally {
        dismissToast(progress);
        running.current = false;
        setExporting(false);
      }
    },
    [prepared, baseName],
  );

  return { copy, exporting, download };
}
