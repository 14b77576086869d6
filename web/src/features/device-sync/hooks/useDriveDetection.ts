// Which drive roots are there, and which one is in use. Detections may overlap (the
// 5-second poll and the user's retry): only the newest may change what is found, so a
// slow, older answer never overwrites a newer one.
import { useCallback, useRef, useState } from 'react';
import { isDesktop } from '../../../platform/host';
import type { DriveRoot } from '../model/types';
import type { DeviceSyncService } from '../service/device-sync-service';
import { errorText } from '../service/sync-messages';

export const NO_DRIVE_FOUND = 'Connect your Tolvek drive and click retry.';

const sameRoots = (a: string[], b: string[]) =>
  a.length === b.length && a.every((root, index) => root === b[index]);

export function useDriveDetection(service: DeviceSyncService) {
  const [availableRoots, setAvailableRoots] = useState<string[]>([]);
  const [selectedRoot, setSelectedRoot] = useState<DriveRoot | null>(null);
  const [isDetecting, setIsDetecting] = useState(false);
  const [detectionError, setDetectionError] = useState<string | null>(null);
  const latest = useRef(0);
  // Detections the user waits for; the spinner goes when the last of them ends, even
  // when a newer silent poll has taken over the results.
  const visible = useRef(0);

  const refreshDrives = useCallback(
    async ({ silent = false }: { silent?: boolean } = {}) => {
      const call = ++latest.current;
      const isNewest = () => call === latest.current;
      if (!isDesktop()) {
        setAvailableRoots([]);
        setDetectionError(null);
        setIsDetecting(false);
        return;
      }
      if (!silent) {
        visible.current += 1;
        setIsDetecting(true);
      }
      // A silent poll that finds what was there changes no state, so nothing re-renders.
      if (!silent) setDetectionError(null);
      try {
        const roots = await service.getDriveRoots();
        if (!isNewest()) return;
        setAvailableRoots((shown) => (sameRoots(shown, roots) ? shown : roots));
        setSelectedRoot((current) =>
          typeof current === 'string' && roots.includes(current) ? current : (roots[0] ?? null),
        );
        setDetectionError(roots.length === 0 ? NO_DRIVE_FOUND : null);
      } catch (cause) {
        if (!isNewest()) return;
        setAvailableRoots((shown) => (shown.length === 0 ? shown : []));
        setSelectedRoot(null);
        setDetectionError(errorText(cause, 'Unable to detect Tolvek drive.'));
      } finally {
        if (!silent) {
          visible.current -= 1;
          if (visible.current === 0) setIsDetecting(false);
        }
      }
    },
    [service],
  );

  return {
    availableRoots,
    selectedRoot,
    setSelectedRoot,
    isDetecting,
    detectionError,
    setDetectionError,
    refreshDrives,
  };
}
