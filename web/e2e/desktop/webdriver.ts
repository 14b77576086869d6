// A small W3C WebDriver client: just the calls the desktop tests make.

export class WebDriverError extends Error {
  readonly error: string;

  constructor(error: string, message: string) {
    super(`${error}: ${message}`);
    this.error = error;
  }
}

// Where the app draws its pages without GPU compositing (no graphics device, as on the
// test machines), WebKitGTK answers a screenshot only after the page's next paint, so a
// page that stays still would never answer. A speck nobody can see is repainted for a
// moment, long enough for the picture to be taken, and then removed.
const KEEP_PAINTING = `
  const speck = document.createElement('div');
  speck.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;pointer-events:none;z-index:2147483647';
  document.documentElement.append(speck);
  let ticks = 0;
  const timer = setInterval(() => {
    speck.style.background = ticks++ % 2 ? 'rgba(0,0,0,0.01)' : 'transparent';
    if (ticks > 50) { clearInterval(timer); speck.remove(); }
  }, 30);`;

interface WireResponse {
  value: unknown;
}

export class WebDriverClient {
  private readonly base: string;

  constructor(base: string) {
    this.base = base;
  }

  async request<T>(method: string, path: string, body?: unknown, timeoutMs?: number): Promise<T> {
    const response = await fetch(this.base + path, {
      method,
      signal: timeoutMs === undefined ? undefined : AbortSignal.timeout(timeoutMs),
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const parsed = (await response.json()) as WireResponse;
    const value = parsed.value as { error?: string; message?: string } | null;
    // W3C errors come with an error status; a script's own result may hold an "error" key.
    if (!response.ok) {
      throw new WebDriverError(value?.error ?? String(response.status), value?.message ?? '');
    }
    return parsed.value as T;
  }

  async ready(): Promise<boolean> {
    try {
      await this.request('GET', '/status');
      return true;
    } catch {
      return false;
    }
  }
}

export class Session {
  private readonly client: WebDriverClient;
  readonly id: string;

  constructor(client: WebDriverClient, id: string) {
    this.client = client;
    this.id = id;
  }

  static async create(
    client: WebDriverClient,
    capabilities: Record<string, unknown>,
    timeoutMs: number,
  ): Promise<Session> {
    const created = await client.request<{ sessionId: string }>(
      'POST',
      '/session',
      { capabilities: { alwaysMatch: capabilities } },
      timeoutMs,
    );
    return new Session(client, created.sessionId);
  }

  execute<T>(script: string, ...args: unknown[]): Promise<T> {
    return this.client.request<T>('POST', `/session/${this.id}/execute/sync`, { script, args });
  }

  // The script's last argument is the callback that finishes it.
  executeAsync<T>(script: string, ...args: unknown[]): Promise<T> {
    return this.client.request<T>('POST', `/session/${this.id}/execute/async`, { script, args });
  }

  /**
   * Types into the first element the CSS selector finds, as key presses of the web view;
   * WebDriver's key codes stand for special keys ("\uE007" Enter, "\uE013" ArrowUp).
   */
  async typeInto(selector: string, text: string): Promise<void> {
    const found = await this.client.request<Record<string, string>>(
      'POST',
      `/session/${this.id}/element`,
      { using: 'css selector', value: selector },
    );
    const element = Object.values(found)[0];
    await this.client.request('POST', `/session/${this.id}/element/${element}/value`, { text });
  }

  /**
   * Presses the keys in order and lets them go in reverse, as one chord of the keyboard
   * ("\uE009" Control and "k" is Ctrl+K), to whatever holds the focus.
   */
  async pressKeys(...keys: string[]): Promise<void> {
    const actions = [
      ...keys.map((value) => ({ type: 'keyDown', value })),
      ...keys.toReversed().map((value) => ({ type: 'keyUp', value })),
    ];
    await this.client.request('POST', `/session/${this.id}/actions`, {
      actions: [{ type: 'key', id: 'keyboard', actions }],
    });
  }

  async navigate(url: string): Promise<void> {
    await this.client.request('POST', `/session/${this.id}/url`, { url });
  }

  /** The handle of the window the session drives. */
  windowHandle(): Promise<string> {
    return this.client.request<string>('GET', `/session/${this.id}/window`);
  }

  /** Every window's handle (each of the app's web views). */
  windowHandles(): Promise<string[]> {
    return this.client.request<string[]>('GET', `/session/${this.id}/window/handles`);
  }

  async switchTo(handle: string): Promise<void> {
    await this.client.request('POST', `/session/${this.id}/window`, { handle });
  }

  /** The window's content as PNG bytes. */
  async screenshot(): Promise<Buffer> {
    await this.execute(KEEP_PAINTING);
    const base64 = await this.client.request<string>('GET', `/session/${this.id}/screenshot`);
    return Buffer.from(base64, 'base64');
  }

  async delete(): Promise<void> {
    await this.client.request('DELETE', `/session/${this.id}`);
  }
}
