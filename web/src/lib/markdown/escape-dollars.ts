// Dollar amounts in answers stay money, not math: "$1,200.50" gets a backslash before its
// "$" unless it sits in code or reads as the start of a formula.

interface Piece {
  text: string;
  code: boolean;
}

const FENCE = /^ {0,3}(`{3,}|~{3,})/;
const INDENTED = /^( {4}|\t)/;
const AMOUNT = /^\d[\d,]*(?:\.\d+)?[kmbt]?/i;
const AFTER_AMOUNT = /^$|^[\s)\],.;:!?-]/;
const MATH_INSIDE = /\\[a-zA-Z]+|[\^_{}=+*/<>]/;

/** Splits a line into text and inline code spans (a run of backticks closed by an equal run). */
function inlinePieces(line: string): Piece[] {
  const pieces: Piece[] = [];
  let rest = line;
  for (;;) {
    const open = /`+/.exec(rest);
    if (!open) break;
    const closeAt = rest.indexOf(open[0], open.index + open[0].length);
    if (closeAt < 0) break;
    const end = closeAt + open[0].length;
    pieces.push({ text: rest.slice(0, open.index), code: false });
    pieces.push({ text: rest.slice(open.index, end), code: true });
    rest = rest.slice(end);
  }
  pieces.push({ text: rest, code: false });
  return pieces;
}

function splitCode(markdown: string): Piece[] {
  const pieces: Piece[] = [];
  let fence: string | null = null;
  let indented = false;
  let previousBlank = true;
  for (const [index, line] of markdown.split('\n').entries()) {
    const newline = index === 0 ? '' : '\n';
    const blank = line.trim() === '';
    if (fence) {
      pieces.push({ text: newline + line, code: true });
      const closing = FENCE.exec(line);
      if (closing && closing[1]![0] === fence[0] && closing[1]!.length >= fence.length)
        fence = null;
      continue;
    }
    const opening = FENCE.exec(line);
    if (opening) {
      fence = opening[1]!;
      indented = false;
      pieces.push({ text: newline + line, code: true });
      previousBlank = false;
      continue;
    }
    indented = INDENTED.test(line) ? indented || previousBlank : indented && blank;
    if (indented) pieces.push({ text: newline + line, code: true });
    else {
      pieces.push({ text: newline, code: false });
      pieces.push(...inlinePieces(line));
    }
    previousBlank = blank;
  }
  return pieces;
}

function isEscaped(text: string, index: number): boolean {
  let slashes = 0;
  for (let i = index - 1; i >= 0 && text[i] === '\\'; i--) slashes++;
  return slashes % 2 === 1;
}

/** The text up to the next unescaped "$", or null when none follows. */
function stretchToNextDollar(text: string): string | null {
  for (let i = 0; i < text.length; i++) {
    if (text[i] === '$' && !isEscaped(text, i)) return text.slice(0, i);
  }
  return null;
}

export function escapeDollarAmounts(markdown: string): string {
  const pieces = splitCode(markdown);
  // The prose that follows each piece, for the look-ahead to a closing "$".
  const prose = pieces.map((piece) => (piece.code ? '' : piece.text));
  return pieces
    .map((piece, index) => {
      if (piece.code) return piece.text;
      const following = prose.slice(index + 1).join('');
      let out = '';
      for (let i = 0; i < piece.text.length; i++) {
        const char = piece.text[i]!;
        if (char === '$' && !isEscaped(piece.text, i)) {
          const rest = piece.text.slice(i + 1);
          const amount = AMOUNT.exec(rest);
          if (amount) {
            const after = rest.slice(amount[0].length);
            const stretch = stretchToNextDollar(rest + following);
            const looksLikeMath = stretch !== null && MATH_INSIDE.test(stretch);
            if (!after.startsWith('$') && AFTER_AMOUNT.test(after) && !looksLikeMath) out += '\\';
          }
        }
        out += char;
      }
      return out;
    })
    .join('');
}
