import { describe, expect, it } from 'vitest';
import { camelizeKeys } from './camel-keys';
import { keyDate, shortAddress } from './developer-access';

describe('developer replies', () => {
  it('turns every key to camelCase at any depth and leaves values and digits alone', () => {
    expect(
      camelizeKeys({ last_used_at: 1, a: { b_c: [{ d_e: 1 }] }, key_2: 1, alreadyCamel: 'x_y' }),
    ).toEqual({
      lastUsedAt: 1,
      a: { bC: [{ dE: 1 }] },
      key_2: 1,
      alreadyCamel: 'x_y',
    });
  });

  it.each([
    { length: 61, shown: `${'a'.repeat(60)}...` },
    { length: 60, shown: 'a'.repeat(60) },
  ])('an address of $length characters shows as $shown.length', ({ length, shown }) => {
    expect(shortAddress('a'.repeat(length))).toBe(shown);
  });

  it('reads a missing key date as Never', () => {
    expect(keyDate(null)).toBe('Never');
    expect(keyDate('2025-04-11T09:00:00Z')).toBe('Apr 11, 2025');
  });
});
