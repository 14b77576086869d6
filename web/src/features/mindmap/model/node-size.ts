// How tall a node's box comes out. Labels wrap within the box's width, so a long label
// makes a taller box. The layout runs before anything is drawn, so glyph widths are
// estimated on the wide side: a box may come out a little shorter than reserved, and a
// reserved space that is too small would let boxes overlap.
import { LAYOUT } from './constants';

const EM = LAYOUT.nodeFontSize;
const LINE = EM * LAYOUT.nodeLineHeight;
const TEXT_WIDTH = LAYOUT.nodeMaxWidth - 2 * LAYOUT.nodePadding - 2 * LAYOUT.nodeBorderWidth;
const FRAME = 2 * LAYOUT.nodePadding + 2 * LAYOUT.nodeBorderWidth;

/** East Asian scripts and other full-width characters take a whole em. */
const WIDE =
  /[\u1100-\u115f\u2e80-\ua4cf\uac00-\ud7a3\uf900-\ufaff\ufe30-\ufe4f\uff00-\uff60\uffe0-\uffe6]/u;

const glyphWidth = (glyph: string) => (WIDE.test(glyph) ? EM : 0.62 * EM);
const SPACE = 0.3 * EM;

const wordWidth = (word: string) =>
  [...word].reduce((total, glyph) => total + glyphWidth(glyph), 0);

/** Lines a label takes: words fill a line in turn, a word longer than a line is broken. */
export function labelLines(title: string): number {
  const words = title.split(/\s+/u).filter(Boolean);
  if (words.length === 0) return 1;
  let lines = 1;
  let used = 0;
  for (const word of words) {
    const width = wordWidth(word);
    const needed = used === 0 ? width : used + SPACE + width;
    if (needed <= TEXT_WIDTH) {
      used = needed;
      continue;
    }
    if (used > 0) lines += 1;
    // A word wider than the line runs over as many lines as it fills.
    const whole = Math.ceil(width / TEXT_WIDTH);
    lines += whole - 1;
    used = width - (whole - 1) * TEXT_WIDTH;
  }
  return lines;
}

/** The height of a node box holding `title`. */
export const nodeBoxHeight = (title: string) => Math.ceil(labelLines(title) * LINE + FRAME);
