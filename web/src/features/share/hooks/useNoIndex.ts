// Keeps a page out of search engines while it is shown: the robots tags say "noindex,
// nofollow", and what they said before comes back when the page goes.
import { useEffect } from 'react';

const NAMES = ['robots', 'googlebot'];
export const NO_INDEX = 'noindex, nofollow';

export function useNoIndex(): void {
  useEffect(() => {
    const restores = NAMES.map((name) => {
      const existing = document.head.querySelector<HTMLMetaElement>(`meta[name="${name}"]`);
      if (existing) {
        const before = existing.content;
        existing.content = NO_INDEX;
        return () => {
          existing.content = before;
        };
      }
      const meta = document.createElement('meta');
      meta.name = name;
      meta.content = NO_INDEX;
      document.head.appendChild(meta);
      return () => meta.remove();
    });
    return () => restores.forEach((restore) => restore());
  }, []);
}
