// The adapters of the place this page runs in, loaded on first use and kept for the
// page's life. Only the chosen environment's modules are fetched.
import { isDesktop } from '../../../platform/host';
import type { AdapterSet } from './types';

let loading: Promise<AdapterSet> | null = null;

async function load(): Promise<AdapterSet> {
  if (isDesktop()) {
    const [{ DesktopFileSystemAdapter }, { WebNetworkAdapter }] = await Promise.all([
      import('./desktop-file-system'),
      import('./web-network'),
    ]);
    console.log('[AdapterFactory] Initialized Desktop adapters for desktop app');
    return {
      desktop: true,
      fileSystem: new DesktopFileSystemAdapter(),
      network: new WebNetworkAdapter(),
    };
  }
  const [{ WebFileSystemAdapter }, { WebNetworkAdapter }] = await Promise.all([
    import('./web-file-system'),
    import('./web-network'),
  ]);
  console.log('[AdapterFactory] Initialized Web adapters for browser');
  return {
    desktop: false,
    fileSystem: new WebFileSystemAdapter(),
    network: new WebNetworkAdapter(),
  };
}

export function loadAdapters(): Promise<AdapterSet> {
  loading ??= load().catch((cause: unknown) => {
    // A failed load (a chunk that did not arrive) may be tried again.
    loading = null;
    throw cause;
  });
  return loading;
}
