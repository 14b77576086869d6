// A link in an assistant's answer: only web addresses become links, and they open outside
// the app; anything else shows as its text.
import type { ReactNode } from 'react';
import { openExternalUrl } from '../lib/external-url';
import { isWebAddress } from '../lib/web-address';

export function AnswerLink({ href, children }: { href?: string; children?: ReactNode }) {
  if (!isWebAddress(href)) return <span>{children}</span>;
  return (
    <a
      href={href}
      className="text-blue-600 underline underline-offset-2 hover:text-blue-700"
      onClick={(event) => {
        event.preventDefault();
        void openExternalUrl(href);
      }}
    >
      {children}
    </a>
  );
}
