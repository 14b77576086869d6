import { useMemo, useState, type ReactNode } from 'react';
import {
  TitleBarControlsContext,
  TitleBarControlsSettersContext,
} from '../hooks/useTitleBarControls';

export function TitleBarControlsProvider({ children }: { children: ReactNode }) {
  const [controls, setControls] = useState<ReactNode>(null);
  const [dimmed, setDimmed] = useState(false);
  // Dialogs of one page can stack (the chat's history over the chat): the bar stays dark
  // until the last of them has closed.
  const [dimmedHolds, setDimmedHolds] = useState(0);
  const [forceWhiteBg, setForceWhiteBg] = useState(false);
  const setters = useMemo(
    () => ({
      setControls,
      setDimmed,
      setForceWhiteBg,
      holdDimmed: () => {
        setDimmedHolds((holds) => holds + 1);
        return () => setDimmedHolds((holds) => holds - 1);
      },
    }),
    [],
  );
  const value = useMemo(
    () => ({ controls, dimmed: dimmed || dimmedHolds > 0, forceWhiteBg, ...setters }),
    [controls, dimmed, dimmedHolds, forceWhiteBg, setters],
  );
  return (
    <TitleBarControlsSettersContext.Provider value={setters}>
      <TitleBarControlsContext.Provider value={value}>{children}</TitleBarControlsContext.Provider>
    </TitleBarControlsSettersContext.Provider>
  );
}
