import { useMemo, useState, type ReactNode } from 'react';
import {
  TitleBarControlsContext,
  TitleBarControlsSettersContext,
} from '../hooks/useTitleBarControls';

export function TitleBarControlsProvider({ children }: { children: ReactNode }) {
  const [controls, setControls] = useState<ReactNode>(null);
  const [dimmed, setDimmed] = useState(false);
  const [forceWhiteBg, setForceWhiteBg] = useState(false);
  const setters = useMemo(() => ({ setControls, setDimmed, setForceWhiteBg }), []);
  const value = useMemo(
    () => ({ controls, dimmed, forceWhiteBg, ...setters }),
    [controls, dimmed, forceWhiteBg, setters],
  );
  return (
    <TitleBarControlsSettersContext.Provider value={setters}>
      <TitleBarControlsContext.Provider value={value}>{children}</TitleBarControlsContext.Provider>
    </TitleBarControlsSettersContext.Provider>
  );
}
