import { render, screen } from '@testing-library/react';
import { createRef } from 'react';
import { expect, it } from 'vitest';
import { LibraryListBody } from './LibraryListBody';

const none = () => undefined;
function body(view: Partial<Parameters<typeof LibraryListBody>[0]['view']>) {
  return render(
    <LibraryListBody
      view={{
        source: [],
        shown: [],
        searchText: '',
        filterActive: false,
        loading: false,
        busy: false,
        errorText: undefined,
        ...view,
      }}
      pending={null}
      orgFilterBar={null}
      onRetry={none}
      scroller={null}
      sentinel={createRef()}
      moreWanted={false}
      isLoadingMore={false}
      selection={null}
      menuRecordingId={null}
      onOpen={none}
      onToggleSelect={none}
      onOpenMenu={none}
    />,
  );
}

it('shows a library without recordings as empty, with how to make the first one', () => {
  body({});
  expect(screen.getByText('No recordings yet')).toBeTruthy();
  expect(screen.getByText(/Start Recording/)).toBeTruthy();
});

it.each([
  ['while loading', { loading: true }],
  ['when the list failed', { errorText: 'Offline' }],
  ['when a search left nothing', { searchText: 'zebra' }],
])('shows no empty state %s', (_, view) => {
  body(view);
  expect(screen.queryByText('No recordings yet')).toBeNull();
});
