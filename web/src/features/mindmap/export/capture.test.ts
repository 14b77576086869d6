// A capture's canvas holds the picture's pixels; a long export takes one picture after
// another, so each must give its pixels back as soon as its PNG is taken.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { capturePng } from './capture';

interface FakeCanvas {
  width: number;
  height: number;
  toDataURL: () => string;
}

const drawn: FakeCanvas[] = [];
let encode: () => string;

function drawCanvas(
  _node: HTMLElement,
  options: { width: number; height: number; pixelRatio: number },
) {
  const canvas: FakeCanvas = {
    width: options.width * options.pixelRatio,
    height: options.height * options.pixelRatio,
    toDataURL: () => encode(),
  };
  drawn.push(canvas);
  return Promise.resolve(canvas);
}

vi.mock('html-to-image', () => ({
  toCanvas: drawCanvas,
  toPng: async (
    node: HTMLElement,
    options: { width: number; height: number; pixelRatio: number },
  ) => (await drawCanvas(node, options)).toDataURL(),
  toSvg: () => Promise.resolve('data:image/svg+xml;charset=utf-8,'),
}));

beforeEach(() => {
  drawn.length = 0;
});

describe('capturePng', () => {
  it('answers the PNG at the ratio and empties its canvas', async () => {
    encode = () => 'data:image/png;base64,AAAA';
    const capture = await capturePng(document.createElement('div'), { width: 300, height: 200 }, 2);
    expect(capture).toEqual({ dataUrl: 'data:image/png;base64,AAAA', width: 600, height: 400 });
    expect(drawn.map(({ width, height }) => [width, height])).toEqual([[0, 0]]);
  });

  it('empties its canvas when the PNG cannot be made', async () => {
    encode = () => {
      throw new Error('canvas too large');
    };
    await expect(
      capturePng(document.createElement('div'), { width: 300, height: 200 }, 2),
    ).rejects.toThrow('canvas too large');
    expect(drawn.map(({ width, height }) => [width, height])).toEqual([[0, 0]]);
  });
});
