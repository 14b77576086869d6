// Imports what ChatGPT remembers about the user into the assistant's profile: the user
// runs an export prompt in ChatGPT and pastes its answer here.
import { Loader2 } from 'lucide-react';
import { useState } from 'react';
import { copyText } from '../../../lib/clipboard';
import { openExternalUrl } from '../../../lib/external-url';
import { toastError, toastSuccess } from '../../../lib/toast';
import { importFailureText, useImportChatGptMemory } from '../api/import-chatgpt-memory';
import {
  CHATGPT_URL,
  chatGptPromptUrl,
  MEMORY_EXPORT_PROMPT,
  PROMPT_URL_LIMIT,
} from './connector-links';
import { ConnectorDialog } from './ConnectorDialog';

/** Opens ChatGPT with the prompt in its address, or copies it when the address would be too long. */
export async function openChatGptWithPrompt(prompt: string): Promise<void> {
  const address = chatGptPromptUrl(prompt);
  let target = address;
  if (address.length > PROMPT_URL_LIMIT) {
    target = CHATGPT_URL;
    try {
      await copyText(prompt);
      toastSuccess('Prompt copied. Paste it into ChatGPT.');
    } catch (cause) {
      console.error('Failed to copy the ChatGPT prompt', cause);
      toastError('Prompt is too long for URL. Use "Copy prompt instead".');
    }
  }
  try {
    await openExternalUrl(target);
  } catch (cause) {
    console.error('Failed to open ChatGPT', cause);
    toastError('Failed to open ChatGPT');
  }
}

export function ChatGptImportDialog({ isOpen, onClose }: { isOpen: boolean; onClose: () => void }) {
  const [text, setText] = useState('');
  const importing = useImportChatGptMemory();
  const close = () => {
    setText('');
    onClose();
  };

  const save = () => {
    const memory = text.trim();
    if (memory === '') {
      toastError('Paste your ChatGPT memory export before saving');
      return;
    }
    importing.mutate(memory, {
      onSuccess: () => {
        toastSuccess('ChatGPT memory imported');
        close();
      },
      onError: (cause) => toastError(importFailureText(cause)),
    });
  };

  return (
    <ConnectorDialog
      open={isOpen}
      onClose={close}
      locked={importing.isPending}
      title="Import Memories from ChatGPT"
      description="Ask ChatGPT for what it remembers about you, then paste its answer here."
      footer={
        <>
          <button
            type="button"
            disabled={importing.isPending}
            onClick={close}
            className="rounded-full px-4 py-2 text-sm hover:bg-neutral-100 disabled:opacity-50"
          >
            Cancel
          </button>
          <button
            type="button"
            onClick={save}
            disabled={importing.isPending}
            className="inline-flex items-center gap-2 rounded-full bg-neutral-900 px-4 py-2 text-sm font-medium text-white hover:bg-neutral-700"
          >
            {importing.isPending && <Loader2 className="h-4 w-4 animate-spin" />}
            Save
          </button>
        </>
      }
    >
      <div className="flex gap-2">
        <button
          type="button"
          onClick={() => void openChatGptWithPrompt(MEMORY_EXPORT_PROMPT)}
          className="rounded-full bg-neutral-900 px-4 py-2 text-sm font-medium text-white hover:bg-neutral-700"
        >
          Open ChatGPT
        </button>
        <button
          type="button"
          onClick={() =>
            void copyText(MEMORY_EXPORT_PROMPT).then(
              () => toastSuccess('Prompt copied'),
              (cause: unknown) => {
                console.error('Failed to copy prompt', cause);
                toastError('Failed to copy prompt');
              },
            )
          }
          className="rounded-full border border-neutral-300 px-4 py-2 text-sm hover:bg-neutral-50"
        >
          Copy prompt instead
        </button>
      </div>
      <textarea
        aria-label="Paste ChatGPT result"
        placeholder="Paste ChatGPT result"
        value={text}
        onChange={(event) => setText(event.target.value)}
        rows={8}
        className="w-full resize-y rounded-lg border border-neutral-200 p-3 text-sm outline-none focus:border-neutral-400"
      />
    </ConnectorDialog>
  );
}
