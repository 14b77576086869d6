// PATCH one summary version's Markdown.
import { networkRequester } from '../../../lib/api/network-requester';

/** Sent one at a time by the summary sync, which orders and retries them; with `asUser`, as that user only. */
export async function saveSummaryMarkdown(
  summarizationId: string,
  markdown: string,
  asUser?: string,
): Promise<void> {
  await networkRequester.patch(
    `/api/v1/summarize/${encodeURIComponent(summarizationId)}/markdown`,
    {
      body: { markdown },
      asUser,
    },
  );
}
