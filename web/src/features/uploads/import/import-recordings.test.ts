import { describe, expect, it } from 'vitest';
import type { PendingRecording } from '../../../lib/recordings/model/pending';
import type { MeasuredFile } from './import-file';
import { uploadAllDirectly } from './import-recordings';

describe('direct uploads in a browser', () => {
  it('shows twelve files at once and never sends more than five at a time', async () => {
    const files: MeasuredFile[] = Array.from({ length: 12 }, (_, index) => ({
      file: { name: `take-${index}.mp3`, size: 2_048, type: 'audio/mpeg', blob: new Blob() },
      duration: 1_000,
    }));
    let list: PendingRecording[] = [];
    const pending = {
      add: (item: PendingRecording) => (list = [item, ...list]),
      update: (id: string, fields: Partial<PendingRecording>) =>
        (list = list.map((item) => (item.id === id ? { ...item, ...fields } : item))),
    };
    let running = 0;
    let most = 0;
    const waiting: (() => void)[] = [];
    const upload = async (measured: MeasuredFile, item: PendingRecording) => {
      running += 1;
      most = Math.max(most, running);
      await new Promise<void>((resolve) => waiting.push(resolve));
      running -= 1;
      if (measured.file.name === 'take-7.mp3') throw new Error('storage refused the upload');
      pending.update(item.id, { status: 'processing', progress: 100 });
    };

    let settled = false;
    const done = uploadAllDirectly(files, 'user-ada', pending, upload).finally(
      () => (settled = true),
    );
    expect(list.map((item) => item.title)).toEqual(
      files.map((_, index) => `Imported: Take ${index}`),
    );
    expect(list.every((item) => item.status === 'uploading')).toBe(true);
    while (!settled) {
      await new Promise((resolve) => setTimeout(resolve, 0));
      waiting.shift()?.();
    }

    expect(await done).toBe(11);
    expect(most).toBe(5);
    const failed = list.filter((item) => item.status === 'error');
    expect(failed).toMatchObject([
      { title: 'Imported: Take 7', error: 'The upload failed: storage refused the upload.' },
    ]);
  });
});
