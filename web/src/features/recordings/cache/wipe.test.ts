import { describe, expect, it, vi } from 'vitest';

const executed: string[] = [];
vi.mock('../../../lib/local-database', () => ({
  getDatabase: () =>
    Promise.resolve({
      execute: (statement: string) => {
        executed.push(statement);
        return statement.includes('recording_details')
          ? Promise.reject(new Error('disk I/O error'))
          : Promise.resolve([0, 0]);
      },
    }),
}));

describe('wipeLocalDatabase', () => {
  it('empties every table even when one fails, then reports the failure', async () => {
    const { wipeLocalDatabase } = await import('./wipe');
    await expect(wipeLocalDatabase()).rejects.toThrow('disk I/O error');
    expect(executed).toEqual([
      'DELETE FROM ask_tolvek_messages',
      'DELETE FROM ask_tolvek_sessions',
      'DELETE FROM recording_details',
      'DELETE FROM recordings',
      'DELETE FROM meetings',
    ]);
  });
});
