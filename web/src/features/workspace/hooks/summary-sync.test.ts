import { describe, expect, it, vi } from 'vitest';
import { NetworkRequesterError } from '../../../lib/api/errors';
import { SummarySync, type SummarySyncEvents } from './summary-sync';

/** A send whose every call waits until the test answers it. */
function controlledSend() {
  const calls: {
    versionId: string;
    markdown: string;
    ok: () => void;
    fail: (cause?: Error) => void;
  }[] = [];
  const send = (versionId: string, markdown: string) =>
    new Promise<void>((resolve, reject) =>
      calls.push({
        versionId,
        markdown,
        ok: resolve,
        fail: (cause: Error = new Error('503')) => reject(cause),
      }),
    );
  return { calls, send };
}

const refused = () => new NetworkRequesterError('Service Unavailable', 503, null);
const unanswered = () => new NetworkRequesterError('The service did not answer', 0, null);

function events(): SummarySyncEvents & { synced: string[] } {
  const synced: string[] = [];
  return {
    synced,
    onBusy: vi.fn(),
    onFailed: vi.fn(),
    onUnsyncedChange: vi.fn(),
    onSynced: (versionId, markdown) => synced.push(`${versionId}:${markdown}`),
  };
}

const tick = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('summary sync', () => {
  it('keeps one request in flight and sends only the newest text after it', async () => {
    const { calls, send } = controlledSend();
    const seen = events();
    const sync = new SummarySync(send, seen);
    sync.save('v1', 'a');
    sync.save('v1', 'ab');
    sync.save('v1', 'abc');
    expect(calls.map((call) => call.markdown)).toEqual(['a']);
    calls[0]!.ok();
    await tick();
    // "a" landed but is no longer the newest: it is not reported as the synced text.
    expect(seen.synced).toEqual([]);
    expect(calls.map((call) => call.markdown)).toEqual(['a', 'abc']);
    calls[1]!.ok();
    await sync.settled();
    expect(seen.synced).toEqual(['v1:abc']);
    expect(sync.pending().size).toBe(0);
  });

  it('keeps a failed text until the next edit or a retry gets it through', async () => {
    const { calls, send } = controlledSend();
    const seen = events();
    const sync = new SummarySync(send, seen);
    sync.save('v1', 'first');
    calls[0]!.fail();
    await tick();
    expect(seen.onFailed).toHaveBeenCalledTimes(1);
    expect(sync.pending().get('v1')).toBe('first');
    expect(calls).toHaveLength(1);

    sync.save('v1', 'second');
    expect(calls.map((call) => call.markdown)).toEqual(['first', 'second']);
    calls[1]!.fail();
    await tick();
    sync.retry();
    expect(calls.map((call) => call.markdown)).toEqual(['first', 'second', 'second']);
    calls[2]!.ok();
    await sync.settled();
    expect(seen.synced).toEqual(['v1:second']);
    expect(sync.pending().size).toBe(0);
  });

  it('does not let one version’s failure hold back another', async () => {
    const { calls, send } = controlledSend();
    const sync = new SummarySync(send, events());
    sync.save('v1', 'one');
    sync.save('v2', 'two');
    calls[0]!.fail();
    await tick();
    expect(calls.map((call) => call.versionId)).toEqual(['v1', 'v2']);
    calls[1]!.ok();
    await sync.settled();
    expect([...sync.pending().keys()]).toEqual(['v1']);
  });

  it('sends a newer text made while a failing request travelled', async () => {
    const { calls, send } = controlledSend();
    const sync = new SummarySync(send, events());
    sync.save('v1', 'old');
    sync.save('v1', 'new');
    calls[0]!.fail();
    await tick();
    expect(calls.map((call) => call.markdown)).toEqual(['old', 'new']);
  });

  describe('a discarded text the service may hold anyway', () => {
    const SAVED = 'saved';
    function discarding() {
      const { calls, send } = controlledSend();
      const seen = events();
      const sync = new SummarySync(send, seen);
      sync.restoreWith((versionId) => (versionId === 'v1' ? SAVED : undefined));
      return { calls, seen, sync };
    }

    it.each([
      ['landed', (call: { ok: () => void }) => call.ok(), ['thrown away', SAVED]],
      [
        'went unanswered',
        (call: { fail: (c: Error) => void }) => call.fail(unanswered()),
        ['thrown away', SAVED],
      ],
      [
        'was refused',
        (call: { fail: (c: Error) => void }) => call.fail(refused()),
        ['thrown away'],
      ],
    ])(
      'discarded while its request travelled, which then %s: the saved text goes back only when it may be there',
      async (_outcome, end, sent) => {
        const { calls, seen, sync } = discarding();
        sync.save('v1', 'thrown away');
        sync.discard('v1');
        expect(sync.pending().size).toBe(0);
        end(calls[0]!);
        await tick();
        calls[1]?.ok();
        await sync.settled();
        expect(calls.map((call) => call.markdown)).toEqual(sent);
        expect(sync.pending().size).toBe(0);
        // A discarded text that failed says nothing more about it.
        expect(seen.onFailed).not.toHaveBeenCalled();
      },
    );

    it('puts the saved text back at once when an earlier attempt went unanswered', async () => {
      const { calls, sync } = discarding();
      sync.save('v1', 'thrown away');
      calls[0]!.fail(unanswered());
      await tick();
      sync.discard('v1');
      expect(calls.map((call) => call.markdown)).toEqual(['thrown away', SAVED]);
      calls[1]!.ok();
      await sync.settled();
      expect(sync.pending().size).toBe(0);
    });

    it('sends no saved text over a newer edit made after the discard', async () => {
      const { calls, seen, sync } = discarding();
      sync.save('v1', 'thrown away');
      sync.discard('v1');
      sync.save('v1', 'kept');
      calls[0]!.ok();
      await tick();
      calls[1]!.ok();
      await sync.settled();
      expect(calls.map((call) => call.markdown)).toEqual(['thrown away', 'kept']);
      expect(seen.synced).toEqual(['v1:kept']);
    });
  });
});
