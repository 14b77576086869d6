// The texts a task hands to other programs: the mail program's address and the clipboard.
import type { TaskCard } from '../../../lib/action-items/types';

/**
 * mailto: with the recipient and the present cc, subject and body. Every part is
 * percent-encoded, spaces as %20: mail programs read "+" as a plus sign.
 */
export function mailtoLink(card: Pick<TaskCard, 'payload'>): string | undefined {
  const email = card.payload?.email;
  if (!email) return undefined;
  const query = (['cc', 'subject', 'body'] as const)
    .filter((key) => typeof email[key] === 'string' && email[key] !== '')
    .map((key) => `${key}=${encodeURIComponent(email[key]!)}`)
    .join('&');
  const recipient = email.to ? encodeURIComponent(email.to) : '';
  return `mailto:${recipient}${query ? `?${query}` : ''}`;
}

function emailText(card: TaskCard): string | undefined {
  const email = card.payload?.email;
  if (!email?.body) return undefined;
  const headers = [
    email.to ? `To: ${email.to}` : undefined,
    email.subject ? `Subject: ${email.subject}` : undefined,
  ].filter((line): line is string => line !== undefined);
  return headers.length > 0 ? `${headers.join('\n')}\n\n${email.body}` : email.body;
}

/** What "Copy" puts on the clipboard: the drafted e-mail or message, else the title. */
export function copyTextOf(card: TaskCard): string {
  if (card.type === 'draft_email') {
    const text = emailText(card);
    if (text !== undefined) return text;
  }
  if (card.type === 'send_message' && card.payload?.message?.body) {
    return card.payload.message.body;
  }
  return card.title;
}

/** A reminder title or message text, with its due line when it has one. */
export function withDueLine(text: string, formattedDue: string): string {
  return formattedDue ? `${text}\nDue: ${formattedDue}` : text;
}
