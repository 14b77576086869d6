import { useMemo, useState, type ReactNode } from 'react';
import { TitleBarControlsContext } from '../hooks/useTitleBarControls';

export function TitleBarControlsProvider({ children }: { children: ReactNode }) {
  const [controls, setControls] = useState<ReactNode>(null);
  const [dimmed, setDimmed] = useState(false);
  const [forceWhiteBg, setForceWhiteBg] = useState(false);
  const value = useMemo(
    () => ({ controls, setControls, dimmed, setDimmed, forceWhiteBg, setForceWhiteBg }),
    [controls, dimmed, forceWhiteBg],
  );
  return (
    <TitleBarControlsContext.Provider value={value}>{children}</TitleBarControlsContext.Provider>
  );
}
