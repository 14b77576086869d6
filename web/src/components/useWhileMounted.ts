import { useCallback, useEffect, useRef } from 'react';

/**
 * Gives a function that runs `show` only while the calling component is mounted: what
 * work started there reports after the component went (its session ended, say) is dropped.
 */
export function useWhileMounted(): (show: () => unknown) => void {
  const mounted = useRef(false);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);
  return useCallback((show) => {
    if (mounted.current) show();
  }, []);
}
