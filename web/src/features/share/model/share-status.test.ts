import { describe, expect, it } from 'vitest';
import { durationOfExpiry } from './share-status';

const now = Date.parse('2026-12-14T12:00:00Z');
const inDays = (days: number) => new Date(now + days * 86_400_000).toISOString();

describe('the duration of an existing link', () => {
  it.each([
    [null, 'never'],
    [inDays(7), '7d'],
    [inDays(3), '7d'],
    [inDays(29.5), '30d'],
    [inDays(90), '90d'],
    [inDays(400), '90d'],
    ['not a date', 'never'],
  ] as const)('expiring at %s reads as %s', (expiresAt, duration) => {
    expect(durationOfExpiry(expiresAt, now)).toBe(duration);
  });
});
