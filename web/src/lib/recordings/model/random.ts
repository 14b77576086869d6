// The two random sources of the artwork: the seeded one makes a recording's picture a
// function of its id, the system one makes a picture nobody can reproduce.

export interface RandomSource {
  /** A number in 0..1. */
  next(): number;
  /** a + (b - a) × next(). */
  nextInRange(a: number, b: number): number;
  /** floor(next() × n). */
  nextInt(n: number): number;
}

const TWO_POW_32 = 4_294_967_296;
const SEED_FOR_ZERO = 3_735_928_559;

/**
 * A 32-bit linear congruential generator. It divides by 2^32 - 1, so `next` can reach 1
 * exactly (state 4294967295) and `nextInt(n)` can then give n: the artwork's callers fall
 * back to their first entry in that case, and stored pictures depend on this sequence.
 */
export class SeededRandom implements RandomSource {
  private state: number;

  constructor(seed: number) {
    const state = ((Math.trunc(seed) % TWO_POW_32) + TWO_POW_32) % TWO_POW_32;
    this.state = state === 0 ? SEED_FOR_ZERO : state;
  }

  next(): number {
    this.state = (Math.imul(1_664_525, this.state) + 1_013_904_223) >>> 0;
    return this.state / (TWO_POW_32 - 1);
  }

  nextInRange(a: number, b: number): number {
    return a + (b - a) * this.next();
  }

  nextInt(n: number): number {
    return n <= 0 ? 0 : Math.floor(this.next() * n);
  }
}

export class SystemRandom implements RandomSource {
  next(): number {
    return Math.random();
  }

  nextInRange(a: number, b: number): number {
    return a + (b - a) * this.next();
  }

  nextInt(n: number): number {
    return Math.floor(this.next() * n);
  }
}

/** h = h × 31 + code unit, modulo 2^32, over the text's UTF-16 code units; never 0. */
export function hashString(text: string): number {
  let h = 0;
  for (let i = 0; i < text.length; i++) {
    h = (Math.imul(h, 31) + text.charCodeAt(i)) >>> 0;
  }
  return h === 0 ? 2_654_435_761 : h;
}
