import type { ReactNode } from 'react';
import { useLocation } from 'react-router';

/** Pages that draw their own top: sign-in, onboarding, the callback and the shared pages. */
export function showsTitleBar(path: string): boolean {
  if (['/', '/login', '/onboarding', '/oauth/callback', '/shared/recording'].includes(path))
    return false;
  return !['/login/', '/s/', '/app/share/'].some((prefix) => path.startsWith(prefix));
}

export function WindowFrame({ titleBar, children }: { titleBar?: ReactNode; children: ReactNode }) {
  const { pathname } = useLocation();
  return (
    <div className="flex h-screen flex-col overflow-hidden bg-[#F7F7F7]">
      {showsTitleBar(pathname) && titleBar}
      <div className="min-h-0 flex-1 overflow-hidden">{children}</div>
    </div>
  );
}
