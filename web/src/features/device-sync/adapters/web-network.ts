// Uploads bytes to a signed storage address with the page's own request (through the
// host's HTTP client on the desktop).
import { platformFetch } from '../../../platform/http';
import type { NetworkAdapter } from './types';

export class WebNetworkAdapter implements NetworkAdapter {
  async uploadFile(
    url: string,
    bytes: Uint8Array<ArrayBuffer>,
    contentType: string,
  ): Promise<void> {
    const response = await platformFetch(url, {
      method: 'PUT',
      headers: { 'Content-Type': contentType },
      body: new Blob([bytes], { type: contentType }),
    });
    if (!response.ok) throw new Error(`Upload failed: ${response.status} ${response.statusText}`);
  }
}
