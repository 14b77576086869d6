import { afterEach, describe, expect, it, vi } from 'vitest';
import { createDocumentBuilder, type DocumentWorker } from './document-builder';
import type { DocumentReply, DocumentTask } from './document-messages';
import type { DocumentRequest } from './document-request';
import type { DocumentSetting } from './documents';

type Answer = (task: DocumentTask) => DocumentReply | 'crash';

/** A worker that answers each task as `answer` says, a turn later. */
class FakeWorker implements DocumentWorker {
  readonly tasks: DocumentTask[] = [];
  terminated = false;
  private readonly listeners = new Map<string, ((event: never) => void)[]>();
  private readonly answer: Answer;

  constructor(answer: Answer) {
    this.answer = answer;
  }

  addEventListener(type: string, listener: (event: never) => void): void {
    this.listeners.set(type, [...(this.listeners.get(type) ?? []), listener]);
  }

  postMessage(task: DocumentTask): void {
    this.tasks.push(task);
    setTimeout(() => {
      const reply = this.answer(task);
      if (reply === 'crash') this.fire('error', new Event('error'));
      else this.fire('message', new MessageEvent('message', { data: reply }));
    });
  }

  terminate(): void {
    this.terminated = true;
  }

  private fire(type: string, event: Event): void {
    for (const listener of this.listeners.get(type) ?? []) listener(event as never);
  }
}

// No font files: a document built in the page falls back to Helvetica.
const fonts = {};
const setting: DocumentSetting = { fonts, now: new Date(2026, 2, 4), recordingTitle: 'Standup' };
const summary: DocumentRequest = { kind: 'summary', blocks: [{ type: 'paragraph', text: 'Hi' }] };
const echo: Answer = (task) => ({ id: task.id, bytes: new Uint8Array([task.id]) });
const isPdf = (bytes: Uint8Array) => new TextDecoder().decode(bytes.subarray(0, 5)) === '%PDF-';

function spawner(answer: Answer = echo) {
  const spawned: FakeWorker[] = [];
  const spawn = () => {
    const worker = new FakeWorker(answer);
    spawned.push(worker);
    return worker;
  };
  return { spawned, spawn };
}

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('createDocumentBuilder', () => {
  it('builds in one worker, sends the fonts once, and replaces the worker after its share', async () => {
    const { spawned, spawn } = spawner();
    const build = createDocumentBuilder(spawn, 60_000, 2);
    const answers = [];
    for (let index = 0; index < 3; index++) answers.push(await build(summary, setting));

    expect(answers).toEqual([new Uint8Array([1]), new Uint8Array([2]), new Uint8Array([3])]);
    expect(spawned).toHaveLength(2);
    expect(spawned[0]!.terminated).toBe(true);
    expect(spawned[1]!.terminated).toBe(false);
    // Each worker is sent the fonts with its first task, and never the setting's own copy.
    expect(spawned.flatMap((worker) => worker.tasks.map((task) => task.fonts))).toEqual([
      fonts,
      undefined,
      fonts,
    ]);
    expect(spawned[0]!.tasks[0]!.setting).toEqual({
      now: setting.now,
      recordingTitle: 'Standup',
    });
  });

  it('ends a worker left idle', async () => {
    vi.useFakeTimers();
    const { spawned, spawn } = spawner();
    const build = createDocumentBuilder(spawn, 5_000);
    const built = build(summary, setting);
    await vi.advanceTimersByTimeAsync(0);
    await built;
    await vi.advanceTimersByTimeAsync(4_900);
    expect(spawned[0]!.terminated).toBe(false);
    await vi.advanceTimersByTimeAsync(200);
    expect(spawned[0]!.terminated).toBe(true);
  });

  it.each([
    ['no worker can start', () => undefined],
    ['the worker fails', spawner(() => 'crash').spawn],
  ])('builds in the page when %s, then for good', async (_case, spawn) => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const counted = vi.fn(spawn);
    const build = createDocumentBuilder(counted);
    expect(isPdf(await build(summary, setting))).toBe(true);
    expect(isPdf(await build(summary, setting))).toBe(true);
    expect(counted).toHaveBeenCalledTimes(1);
  });

  it('rejects a document the worker could not build, and builds the next', async () => {
    const { spawn } = spawner((task) =>
      task.id === 1 ? { id: 1, error: 'Invalid font' } : echo(task),
    );
    const build = createDocumentBuilder(spawn);
    await expect(build(summary, setting)).rejects.toThrow('Invalid font');
    await expect(build(summary, setting)).resolves.toEqual(new Uint8Array([2]));
  });
});
