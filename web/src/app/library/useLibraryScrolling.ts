// The library's scroll area: its remembered position, and the next page asked for when the
// sentinel below the list comes within 200 pixels or the area is scrolled three quarters down.
import { useCallback, useEffect, useRef, useState } from 'react';
import { attachLibraryScroller } from './library-scroll';

export function useLibraryScrolling({
  moreWanted,
  loadMore,
  shownCount,
}: {
  /** More pages exist and no search narrows the list. */
  moreWanted: boolean;
  loadMore: () => void;
  shownCount: number;
}) {
  const [scroller, setScroller] = useState<HTMLDivElement | null>(null);
  const sentinel = useRef<HTMLDivElement>(null);
  const attachScroller = useCallback((element: HTMLDivElement | null) => {
    attachLibraryScroller(element);
    setScroller(element);
  }, []);

  useEffect(() => {
    const target = sentinel.current;
    if (!scroller || !target || !moreWanted) return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) loadMore();
      },
      { root: scroller, rootMargin: '200px' },
    );
    observer.observe(target);
    return () => observer.disconnect();
  }, [scroller, moreWanted, loadMore, shownCount]);

  const onScroll = () => {
    if (!scroller || !moreWanted) return;
    const scrollable = scroller.scrollHeight - scroller.clientHeight;
    if (scrollable > 0 && scroller.scrollTop >= scrollable * 0.75) loadMore();
  };

  return { scroller, attachScroller, sentinel, onScroll };
}
