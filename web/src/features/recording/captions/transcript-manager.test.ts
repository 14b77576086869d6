import { describe, expect, it } from 'vitest';
import type { CaptionBox } from './caption-types';
import { splitCaptionText } from './split-caption-text';
import { TranscriptManager, type CaptionInput } from './transcript-manager';

function watched() {
  const manager = new TranscriptManager();
  const seen = {
    boxes: [] as CaptionBox[],
    updates: [] as CaptionBox[],
    interims: [] as CaptionBox[],
  };
  manager.onBox((box) => seen.boxes.push(box));
  manager.onBoxUpdate((box) => seen.updates.push(box));
  manager.onInterim((box) => seen.interims.push(box));
  return { manager, seen };
}

const caption = (source: CaptionInput['source'], text: string, isFinal: boolean): CaptionInput => ({
  source,
  text,
  isFinal,
  timestamp: 1_000,
});

const words = (count: number) => 'x'.repeat(count);

describe('caption boxes', () => {
  it('turns a preview into the box that replaces it, under the same id', () => {
    const { manager, seen } = watched();
    manager.addSegment(caption('input', ' hello ', false));
    expect(seen.interims[0]).toMatchObject({ text: 'hello', speaker: 'You' });
    expect(seen.interims[0]!.id).toMatch(/^interim_/);
    manager.addSegment(caption('input', 'hello there', true));
    expect(seen.updates).toEqual([
      expect.objectContaining({ id: seen.interims[0]!.id, text: 'hello there', startTime: 1_000 }),
    ]);
    manager.addSegment(caption('input', 'and more', false));
    expect(seen.interims[1]).toMatchObject({
      id: seen.interims[0]!.id,
      text: 'hello there and more',
    });
  });

  it('ends one speaker paragraph when the other says something final, not before', () => {
    const { manager, seen } = watched();
    manager.addSegment(caption('input', 'my part', true));
    manager.addSegment(caption('output', 'their interim', false));
    expect(seen.boxes).toEqual([]);
    expect(manager.getOpenBoxes().mic?.text).toBe('my part');
    manager.addSegment(caption('output', 'their part', true));
    expect(seen.boxes.map((box) => [box.speaker, box.text])).toEqual([['You', 'my part']]);
    expect(manager.getOpenBoxes()).toMatchObject({
      mic: null,
      system: { text: 'their part', speaker: 'Speaker 2' },
    });
  });

  it('splits a box that reaches 400 characters and carries the rest into a new box', () => {
    const { manager, seen } = watched();
    const start = `${words(360)}. ${words(27)}`; // 390 characters, a sentence end at 362
    manager.addSegment(caption('input', start, true));
    manager.addSegment(caption('input', words(30), true));
    expect(seen.boxes).toHaveLength(1);
    expect(seen.boxes[0]!.text).toBe(`${words(360)}.`);
    const rest = manager.getOpenBoxes().mic!;
    expect(rest.text).toBe(`${words(27)} ${words(30)}`);
    expect(rest.id).not.toBe(seen.boxes[0]!.id);
  });

  it('finishes only open boxes that hold text when flushed, and forgets them on reset', () => {
    const { manager, seen } = watched();
    manager.addSegment(caption('input', '   ', true));
    manager.flush();
    expect(seen.boxes).toEqual([]);
    expect(manager.getOpenBoxes().mic).not.toBeNull();
    manager.addSegment(caption('input', 'said', true));
    manager.flush();
    expect(manager.getBoxes().map((box) => box.text)).toEqual(['said']);
    manager.reset();
    expect(manager.getBoxes()).toEqual([]);
    manager.addSegment(caption('output', 'still heard', true));
    expect(seen.updates.at(-1)?.text).toBe('still heard');
  });

  it('keeps other listeners running when one throws', () => {
    const { manager, seen } = watched();
    manager.onBoxUpdate(() => {
      throw new Error('broken');
    });
    manager.onBoxUpdate((box) => seen.updates.push(box));
    manager.addSegment(caption('input', 'hi', true));
    expect(seen.updates).toHaveLength(2);
  });
});

describe('splitting a long caption', () => {
  it.each([
    {
      name: 'a sentence end between 350 and 450 wins over a later space',
      text: `${words(370)}. ${words(20)} ${words(30)}`,
      kept: `${words(370)}.`,
    },
    {
      name: 'a sentence end before 350 loses to the last space at 350 or later',
      text: `${words(339)}. ${words(20)} ${words(60)}`,
      kept: `${words(339)}. ${words(20)}`,
    },
    { name: 'neither: cut at 450', text: words(500), kept: words(450) },
    {
      name: 'the rest is not split again',
      text: `${words(400)} ${words(500)}`,
      kept: words(400),
    },
  ])('$name', ({ text, kept }) => {
    const split = splitCaptionText(text);
    expect(split.kept).toBe(kept);
    expect(`${split.kept} ${split.rest}`.replace(/\s+/g, '')).toBe(text.replace(/\s+/g, ''));
  });
});
