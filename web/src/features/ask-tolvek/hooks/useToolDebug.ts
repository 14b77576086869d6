// Tool debugging is switched on from outside the interface (the storage key, the window
// event "askTolvekToolDebugChanged" or another window's storage change); nothing here
// writes it.
import { useEffect, useState } from 'react';
import { readFlag } from './useStoredFlag';

export const TOOL_DEBUG_KEY = 'tolvek-ask-tolvek-tool-debug';

export function useToolDebug(): boolean {
  const [enabled, setEnabled] = useState(() => readFlag(TOOL_DEBUG_KEY));
  useEffect(() => {
    const onChanged = (event: Event) => {
      const detail = (event as CustomEvent<{ enabled?: unknown } | undefined>).detail;
      setEnabled(typeof detail?.enabled === 'boolean' ? detail.enabled : readFlag(TOOL_DEBUG_KEY));
    };
    const onStorage = (event: StorageEvent) => {
      if (event.key === TOOL_DEBUG_KEY) setEnabled(readFlag(TOOL_DEBUG_KEY));
    };
    window.addEventListener('askTolvekToolDebugChanged', onChanged);
    window.addEventListener('storage', onStorage);
    return () => {
      window.removeEventListener('askTolvekToolDebugChanged', onChanged);
      window.removeEventListener('storage', onStorage);
    };
  }, []);
  return enabled;
}
