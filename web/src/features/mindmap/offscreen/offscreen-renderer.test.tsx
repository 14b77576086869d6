import { act, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { OffscreenMindMapRenderer, SETTLE_MS } from '../components/OffscreenMindMapRenderer';
import { prepareForExport } from '../model/prepared-map';
import type { MindMapNode } from '../model/types';
import { RenderQueue } from './render-queue';
import { summaryMindMapPdf, summaryMindMapPicture } from './summary-map-captures';

const node = (nodeId: string, parentNodeId: string, title: string): MindMapNode => ({
  nodeId,
  parentNodeId,
  title,
  color: '#4CAF50',
});

const drawingOf = (title: string) =>
  prepareForExport({ type: 'flow', nodes: [node('root', '', title), node('a', 'root', 'Child')] })!
    .drawing;

const drawnCopies = () => [...document.querySelectorAll('[data-mindmap-copy]')];

/** A capture the test answers by hand, recording what was drawn when it was taken. */
function heldCapture() {
  const seen: string[] = [];
  let answer: (value: string) => void = () => undefined;
  let refuse: (cause: Error) => void = () => undefined;
  const capture = (element: HTMLElement) => {
    seen.push(element.textContent ?? '');
    return new Promise<string>((resolve, reject) => {
      answer = resolve;
      refuse = reject;
    });
  };
  return { capture, seen, answer: (v: string) => answer(v), refuse: (e: Error) => refuse(e) };
}

const settle = () => act(() => vi.advanceTimersByTimeAsync(SETTLE_MS));
/** Answers a held capture and lets the renderer take the next job. */
const answered = (answer: () => void) =>
  act(async () => {
    answer();
    await Promise.resolve();
  });

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

describe('off-screen mind-map renderer', () => {
  it('draws one job at a time and removes each drawing once it is captured', async () => {
    const queue = new RenderQueue(60_000);
    render(<OffscreenMindMapRenderer queue={queue} />);
    const first = heldCapture();
    const second = heldCapture();
    let firstResult: Promise<string> | undefined;
    let secondResult: Promise<string> | undefined;
    act(() => {
      firstResult = queue.render(drawingOf('Roadmap'), first.capture);
      secondResult = queue.render(drawingOf('Hiring'), second.capture);
    });

    await settle();
    expect(first.seen).toEqual([expect.stringContaining('Roadmap')]);
    expect(second.seen).toEqual([]);
    expect(drawnCopies()).toHaveLength(1);

    await answered(() => first.answer('first picture'));
    await expect(firstResult).resolves.toBe('first picture');
    await settle();
    expect(second.seen).toEqual([expect.stringContaining('Hiring')]);
    expect(drawnCopies()).toHaveLength(1);
    expect(drawnCopies()[0]).not.toHaveTextContent('Roadmap');

    await answered(() => second.answer('second picture'));
    await expect(secondResult).resolves.toBe('second picture');
    expect(drawnCopies()).toHaveLength(0);
  });

  it('fails a capture that fails or never ends, and goes on with the next job', async () => {
    const queue = new RenderQueue(5_000);
    render(<OffscreenMindMapRenderer queue={queue} />);
    const broken = heldCapture();
    const stuck = heldCapture();
    const fine = heldCapture();
    let results: Promise<string>[] = [];
    act(() => {
      results = [
        queue.render(drawingOf('Broken'), broken.capture),
        queue.render(drawingOf('Stuck'), stuck.capture),
        queue.render(drawingOf('Fine'), fine.capture),
      ];
    });
    const outcomes = Promise.allSettled(results);

    await settle();
    await answered(() => broken.refuse(new Error('Canvas context unavailable')));
    await settle();
    expect(stuck.seen).toHaveLength(1);
    await act(() => vi.advanceTimersByTimeAsync(5_000));
    await settle();
    await answered(() => fine.answer('fine picture'));
    // A stuck capture that ends after its time is up changes nothing.
    await answered(() => stuck.answer('too late'));

    expect(await outcomes).toEqual([
      { status: 'rejected', reason: new Error('Canvas context unavailable') },
      { status: 'rejected', reason: new Error('Mind map render timed out') },
      { status: 'fulfilled', value: 'fine picture' },
    ]);
    expect(drawnCopies()).toHaveLength(0);
  });

  it('refuses work while no renderer is mounted, and drops what waits when it goes', async () => {
    const queue = new RenderQueue(60_000);
    await expect(queue.render(drawingOf('Alone'), () => Promise.resolve('never'))).rejects.toThrow(
      'The mind-map renderer is not mounted',
    );
    const view = render(<OffscreenMindMapRenderer queue={queue} />);
    let pending: Promise<string> | undefined;
    act(() => {
      pending = queue.render(drawingOf('Left behind'), heldCapture().capture);
    });
    view.unmount();
    await expect(pending).rejects.toThrow('The mind-map renderer is not mounted');
  });
});

describe('summary mind-map captures', () => {
  const flow = (nodes: unknown[]) => ({ v2: { mindMap: { type: 'flow', nodes } } });

  it.each([
    ['no version', undefined],
    ['a version without a map', { v2: { summary: 'Notes' } }],
    ['a map without nodes', flow([])],
    ['a cluster map without parts', { clusterMindMap: { type: 'cluster', maps: [] } }],
  ])('gives no picture and no PDF for %s, without drawing anything', async (_, version) => {
    const queue = new RenderQueue();
    const render = vi.spyOn(queue, 'render');
    await expect(summaryMindMapPicture(version, {}, queue)).resolves.toBeUndefined();
    await expect(summaryMindMapPdf(version, undefined, queue)).resolves.toBeUndefined();
    expect(render).not.toHaveBeenCalled();
  });

  it('logs a map that does not parse and gives none', async () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    await expect(
      summaryMindMapPicture({ flowMindMap: '{not json' }, {}, new RenderQueue()),
    ).resolves.toBeUndefined();
    expect(log).toHaveBeenCalledWith(
      'Unable to parse mind map for bulk export:',
      expect.anything(),
    );
  });
});
