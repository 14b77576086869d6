import type { HostBridge } from './bridge';
import { HostError } from './errors';
import type { TolvekHostGlobal } from './tolvek-host';

function errorText(reason: unknown): string {
  if (typeof reason === 'string') return reason;
  if (reason instanceof Error) return reason.message;
  return String(reason);
}

export function createDesktopBridge(host: TolvekHostGlobal): HostBridge {
  return {
    desktop: true,
    windowLabel: host.metadata.windowLabel,
    async invoke<T>(cmd: string, args?: Record<string, unknown>) {
      try {
        return (await host.invoke(cmd, args)) as T;
      } catch (reason) {
        throw new HostError(cmd, errorText(reason));
      }
    },
    listen<T>(event: string, handler: (payload: T) => void) {
      // The host hands back whatever the sender emitted; callers name the payload's type.
      return host.listen(event, handler as (payload: unknown) => void);
    },
    emit: (event, payload) => host.emit(event, payload),
    emitTo: (label, event, payload) => host.emitTo(label, event, payload),
    ready: () => host.ready(),
  };
}
