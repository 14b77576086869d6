// Where a caption paragraph that has grown too long is cut: at a sentence end near 400
// characters if there is one, else at a word end, else hard at 450.
export const SPLIT_THRESHOLD = 400;
export const EARLIEST_SPLIT = 350;
export const LATEST_SPLIT = 450;

export interface SplitText {
  kept: string;
  rest: string;
}

export function splitCaptionText(text: string): SplitText {
  const window = text.slice(0, Math.min(text.length, LATEST_SPLIT));

  let sentenceEnd = -1;
  for (const match of window.matchAll(/[.!?](\s+|$)/g)) {
    const end = match.index + match[0].length;
    if (end >= EARLIEST_SPLIT && end <= LATEST_SPLIT) sentenceEnd = end;
  }
  if (sentenceEnd >= 0) {
    return { kept: text.slice(0, sentenceEnd).trim(), rest: text.slice(sentenceEnd).trim() };
  }

  const space = window.lastIndexOf(' ');
  if (space >= EARLIEST_SPLIT) {
    return { kept: text.slice(0, space).trim(), rest: text.slice(space + 1).trim() };
  }
  return { kept: text.slice(0, LATEST_SPLIT).trim(), rest: text.slice(LATEST_SPLIT).trim() };
}
