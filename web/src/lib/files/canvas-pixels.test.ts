import { describe, expect, it } from 'vitest';
import { takeFromCanvas } from './canvas-pixels';

const fails = (message: string) => () => {
  throw new Error(message);
};

describe('takeFromCanvas', () => {
  it.each([
    ['read at once', () => 'png', { answer: 'png' }],
    ['encoded later', () => Promise.resolve('blob'), { answer: 'blob' }],
    ['that cannot be read', fails('too large'), { error: 'too large' }],
    ['whose encoding fails', () => Promise.reject(new Error('no memory')), { error: 'no memory' }],
  ])('empties the canvas after a picture %s', async (_name, take, outcome) => {
    const canvas = { width: 4000, height: 3000 };
    const taken = takeFromCanvas(canvas, (drawn) => {
      expect(drawn).toEqual({ width: 4000, height: 3000 });
      return take();
    });
    if ('answer' in outcome) await expect(taken).resolves.toBe(outcome.answer);
    else await expect(taken).rejects.toThrow(outcome.error);
    expect(canvas).toEqual({ width: 0, height: 0 });
  });
});
