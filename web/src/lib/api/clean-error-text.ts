// Upload and list errors made fit to show: storage addresses (which carry signatures) and
// request lines are taken out.

const SIGNED_STORAGE = /\(\s*https?:\/\/[^\s)]*s3[^\s)]*amazonaws\.com[^\s)]*\s*\)/gi;
const PARENTHESISED_URL = /\(\s*https?:\/\/[^\s)]*\s*\)/gi;
const BARE_URL = /https?:\/\/\S+/gi;
const REQUEST_LINE = /^\s*(?:GET|POST|PUT|PATCH|DELETE)\s+\/\S*\s*/i;

export function cleanErrorText(text: string | null | undefined): string | undefined {
  if (text === null || text === undefined) return undefined;
  const cleaned = withoutAddresses(text).replace(REQUEST_LINE, '').trim();
  if (cleaned === '') return 'Upload failed';
  return cleaned.charAt(0).toUpperCase() + cleaned.slice(1);
}

/** The text with addresses taken out and its white space folded. */
export function withoutAddresses(text: string): string {
  return text
    .replace(SIGNED_STORAGE, 'to S3')
    .replace(PARENTHESISED_URL, '')
    .replace(BARE_URL, '[URL removed]')
    .replace(/\s+/g, ' ')
    .trim();
}
