// Listens to a host event while the calling component is mounted (desktop only). The
// listener is registered once per event name; it always calls the latest `handler`.
import { useEffect, useRef } from 'react';
import { isDesktop, listen, type HostEventName, type UnlistenFn } from './host';

export function useHostEvent<T = unknown>(
  event: HostEventName,
  handler: (payload: T) => void,
): void {
  const latest = useRef(handler);
  useEffect(() => {
    latest.current = handler;
  });
  useEffect(() => {
    if (!isDesktop()) return;
    let active = true;
    let stop: UnlistenFn | undefined;
    void listen<T>(event, (payload) => latest.current(payload)).then((unlisten) => {
      if (active) stop = unlisten;
      else void unlisten();
    });
    return () => {
      active = false;
      void stop?.();
    };
  }, [event]);
}
