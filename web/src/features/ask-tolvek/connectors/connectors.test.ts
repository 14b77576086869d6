import { afterEach, describe, expect, it, vi } from 'vitest';
import { copyText } from '../../../lib/clipboard';
import { openExternalUrl } from '../../../lib/external-url';
import { toastError, toastSuccess } from '../../../lib/toast';
import { openChatGptWithPrompt } from './ChatGptImportDialog';
import { CHATGPT_URL, chatGptPromptUrl, cursorInstallUrl } from './connector-links';

vi.mock('../../../lib/clipboard', () => ({ copyText: vi.fn() }));
vi.mock('../../../lib/external-url', () => ({ openExternalUrl: vi.fn() }));
vi.mock('../../../lib/toast', () => ({ toastError: vi.fn(), toastSuccess: vi.fn() }));

afterEach(() => vi.clearAllMocks());

/** A prompt whose ChatGPT address is exactly `length` characters long. */
function promptFor(length: number): string {
  return 'a'.repeat(length - chatGptPromptUrl('').length);
}

describe('opening ChatGPT with the export prompt', () => {
  it('opens an address of 2,000 characters directly and copies a longer prompt instead', async () => {
    const fits = promptFor(2_000);
    expect(chatGptPromptUrl(fits)).toHaveLength(2_000);
    await openChatGptWithPrompt(fits);
    expect(openExternalUrl).toHaveBeenLastCalledWith(chatGptPromptUrl(fits));
    expect(copyText).not.toHaveBeenCalled();

    const long = promptFor(2_001);
    vi.mocked(copyText).mockResolvedValue();
    await openChatGptWithPrompt(long);
    expect(copyText).toHaveBeenCalledWith(long);
    expect(toastSuccess).toHaveBeenCalledWith('Prompt copied. Paste it into ChatGPT.');
    expect(openExternalUrl).toHaveBeenLastCalledWith(CHATGPT_URL);

    vi.mocked(copyText).mockRejectedValue(new Error('denied'));
    vi.spyOn(console, 'error').mockImplementation(() => {});
    await openChatGptWithPrompt(long);
    expect(toastError).toHaveBeenCalledWith(
      'Prompt is too long for URL. Use "Copy prompt instead".',
    );
    expect(openExternalUrl).toHaveBeenLastCalledWith(CHATGPT_URL);
  });

  it('hands the code editor the server as Base64 JSON', () => {
    const url = new URL(cursorInstallUrl('https://mcp.example.com/mcp'));
    expect(url.pathname).toBe('/en-US/install-mcp');
    expect(url.searchParams.get('name')).toBe('Tolvek');
    expect(JSON.parse(atob(url.searchParams.get('config')!))).toEqual({
      headers: {},
      url: 'https://mcp.example.com/mcp',
    });
  });
});
