// The spool on a disk that fills: what reaches the disk is each byte once, in order,
// retried with growing waits, and the backlog in memory stays bounded.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MemorySpoolFs } from './memory-spool-fs';
import {
  FLUSH_BYTES,
  MAX_BACKLOG_BYTES,
  PcmSpool,
  RETRY_FIRST_MS,
  RETRY_LAST_MS,
} from './pcm-spool';

const folder = 'live/session_1';
const file = `${folder}/input-0000.pcm`;
// One second of audio whose bytes count up, so a doubled or lost stretch shows.
const second = (index: number) =>
  new Uint8Array(FLUSH_BYTES).map((_, at) => (index * FLUSH_BYTES + at) % 251);

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
});
afterEach(() => vi.useRealTimers());

describe('spool on a full disk', () => {
  it('writes each byte once after a short write, from where the disk stopped', async () => {
    const fs = new MemorySpoolFs();
    const errors: string[] = [];
    const spool = new PcmSpool(fs, folder, 'input', (error) => errors.push(error.userText));
    fs.room = FLUSH_BYTES + 1_000;
    for (let index = 0; index < 3; index++) spool.push(second(index));
    await vi.advanceTimersByTimeAsync(0);
    expect(errors).toEqual(['Tolvek could not save audio: the disk is full']);

    fs.room = null;
    await vi.advanceTimersByTimeAsync(RETRY_LAST_MS);
    const expected = new Uint8Array([...second(0), ...second(1), ...second(2)]);
    expect(fs.files.get(file)).toEqual(expected);
    expect(spool.unwritten).toBe(0);
    spool.close();
  });

  it('while writes fail, retries with growing waits instead of at every push, and bounds its backlog', async () => {
    const fs = new MemorySpoolFs();
    const spool = new PcmSpool(fs, folder, 'input', () => undefined);
    fs.failAppends = 'No space left on device (os error 28)';
    spool.push(second(0));
    await vi.advanceTimersByTimeAsync(0);
    const attempts = () => fs.appendCalls;
    const afterFirst = attempts();

    // Pushes alone send nothing more through to the disk.
    for (let index = 1; index < 5; index++) spool.push(second(index));
    await vi.advanceTimersByTimeAsync(RETRY_FIRST_MS - 1);
    expect(attempts()).toBe(afterFirst);
    await vi.advanceTimersByTimeAsync(1);
    expect(attempts()).toBeGreaterThan(afterFirst);

    // A long outage: retries come at most every few seconds, never more often.
    const before = attempts();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(attempts() - before).toBeLessThanOrEqual(60_000 / RETRY_LAST_MS + 4);

    for (let index = 5; index < 60; index++) spool.push(second(index));
    expect(spool.unwritten).toBeLessThanOrEqual(MAX_BACKLOG_BYTES);
    expect(spool.droppedBytes).toBeGreaterThan(0);
    spool.close();
  });
});
