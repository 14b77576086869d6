import { describe, expect, it } from 'vitest';
import type { ActionItem } from '../../../lib/recordings/model/types';
import { shownActionItems, shownSummary } from './shown-summary';

const speakers = {
  SPEAKER_02: { label: 'SPEAKER_02', speakerProfile: { name: 'Maya Chen' } },
  SPEAKER_00: { label: 'SPEAKER_00', speakerProfile: null },
};

describe('the summary as the workspace shows it', () => {
  it.each([
    ['a text', '**SPEAKER_02** owns the budget.'],
    ['an object', { markdown: '**SPEAKER_02** owns the budget.', tldr: 'x' }],
  ])('names the speakers of %s', (_kind, fetched) => {
    expect(shownSummary(fetched, undefined, speakers).markdown).toBe(
      '**Maya Chen** owns the budget.',
    );
  });

  it('shows an unsynced edit over the fetched text, named too', () => {
    const shown = shownSummary('Old text', 'SPEAKER_02 wrote this', speakers);
    expect(shown.markdown).toBe('Maya Chen wrote this');
  });

  it('names the action items, their owners included', () => {
    const items: ActionItem[] = [
      { title: 'SPEAKER_02 sends the plan', owner: 'SPEAKER_02' } as ActionItem,
    ];
    expect(shownActionItems(items, speakers)).toEqual([
      { title: 'Maya Chen sends the plan', owner: 'Maya Chen' },
    ]);
  });
});
