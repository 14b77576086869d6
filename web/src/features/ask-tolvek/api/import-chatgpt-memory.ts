// POST /api/v1/users/current/user-profile/import-chatgpt-memory: merges a ChatGPT memory
// export into the assistant's profile of the user.
import { useMutation } from '@tanstack/react-query';
import { NetworkRequesterError, networkRequester } from '../../../lib/api/network-requester';
import { isObject } from '../../../lib/chat/normalize';

export async function importChatGptMemory(importedMemory: string): Promise<unknown> {
  const { data } = await networkRequester.post<unknown>(
    '/api/v1/users/current/user-profile/import-chatgpt-memory',
    {
      body: { importedMemory },
    },
  );
  return isObject(data) ? data['data'] : undefined;
}

export const importChatGptMemoryMutation = { mutationFn: importChatGptMemory };

export function useImportChatGptMemory() {
  return useMutation(importChatGptMemoryMutation);
}

/** The failure as the user should read it: the body's message, else its error. */
export function importFailureText(cause: unknown): string {
  const body = cause instanceof NetworkRequesterError && isObject(cause.data) ? cause.data : {};
  const text = [body['message'], body['error']].find(
    (value) => typeof value === 'string' && value.trim() !== '',
  );
  return typeof text === 'string' ? text : 'Failed to import ChatGPT memory';
}
