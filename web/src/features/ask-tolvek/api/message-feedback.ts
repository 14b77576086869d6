// POST /api/v1/global-chat/message/{id}/feedback: a rating, a rating taken back (null),
// or "copy" when the user copied the answer.
import { networkRequester } from '../../../lib/api/network-requester';
import type { MessageFeedback } from '../../../lib/chat/types';

export type FeedbackType = MessageFeedback | 'copy';

export async function sendMessageFeedback(
  messageId: string,
  feedbackType: FeedbackType,
  comment?: string,
): Promise<void> {
  await networkRequester.post(
    `/api/v1/global-chat/message/${encodeURIComponent(messageId)}/feedback`,
    {
      body: comment === undefined ? { feedbackType } : { feedbackType, comment },
    },
  );
}
