// What one scroll step of a long library costs: the rows it brings into view, never the
// rows already shown nor a walk over the whole list.
import { act, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Recording } from '../../../lib/recordings/model/types';
import { RecordingList } from './RecordingList';

const seen = vi.hoisted(() => ({ options: [] as Array<Record<string, unknown>>, facts: 0 }));

vi.mock('@tanstack/react-virtual', async (importOriginal) => {
  const actual = await importOriginal<typeof import('@tanstack/react-virtual')>();
  return {
    ...actual,
    useVirtualizer: (options: Parameters<typeof actual.useVirtualizer>[0]) => {
      seen.options.push({ ...options });
      return actual.useVirtualizer(options);
    },
  };
});

// Each render of a row draws its facts line once.
vi.mock('../../../lib/recordings/model/dates', async (importOriginal) => {
  const actual = await importOriginal<typeof import('../../../lib/recordings/model/dates')>();
  return {
    ...actual,
    formatTimeOfDay: (value: Parameters<typeof actual.formatTimeOfDay>[0]) => {
      seen.facts += 1;
      return actual.formatTimeOfDay(value);
    },
  };
});

afterEach(() => {
  seen.options = [];
  seen.facts = 0;
});

const COUNT = 3000;
const VIEW_HEIGHT = 800;
const STEP = 400;

function library(count: number): Recording[] {
  const start = Date.UTC(2025, 5, 1, 12);
  return Array.from({ length: count }, (_, index) => {
    const at = new Date(start - index * 2 * 3_600_000).toISOString();
    return { id: `r${index}`, title: `Recording ${index}`, recordingAt: at, duration: 600 };
  });
}

/** A scroll area of a fixed height whose position the test sets. */
function scrollArea(): HTMLDivElement {
  const element = document.createElement('div');
  let top = 0;
  Object.defineProperties(element, {
    clientHeight: { value: VIEW_HEIGHT },
    clientWidth: { value: 800 },
    scrollTop: { get: () => top, set: (value: number) => (top = value) },
  });
  document.body.append(element);
  return element;
}

function renderList(scroller: HTMLElement, recordings: Recording[]) {
  const noop = () => {};
  return render(
    <RecordingList
      recordings={recordings}
      scrollElement={scroller}
      searchText=""
      orgView={false}
      selection={null}
      menuRecordingId={null}
      onOpen={noop}
      onToggleSelect={noop}
      onOpenMenu={noop}
    />,
    { container: scroller.appendChild(document.createElement('div')) },
  );
}

const shownIds = (container: HTMLElement) =>
  new Set(
    [...container.querySelectorAll<HTMLElement>('[role="row"]')].map(
      (row) => row.dataset['recordingId'],
    ),
  );

describe('scrolling a long library', () => {
  it('renders only the rows a step brings into view', () => {
    const scroller = scrollArea();
    const { container } = renderList(scroller, library(COUNT));
    for (let step = 1; step <= 10; step++) {
      const before = shownIds(container);
      seen.facts = 0;
      act(() => {
        scroller.scrollTop = step * STEP;
        scroller.dispatchEvent(new Event('scroll'));
      });
      const after = shownIds(container);
      const arrived = [...after].filter((id) => !before.has(id)).length;
      expect(arrived).toBeGreaterThan(0);
      expect(seen.facts).toBe(arrived);
    }
  });

  it('keeps the list laid out between steps instead of placing every row again', () => {
    const scroller = scrollArea();
    renderList(scroller, library(COUNT));
    const settled = seen.options.length;
    const first = seen.options[settled - 1]!;
    for (let step = 1; step <= 5; step++) {
      act(() => {
        scroller.scrollTop = step * STEP;
        scroller.dispatchEvent(new Event('scroll'));
      });
    }
    expect(seen.options.length).toBeGreaterThanOrEqual(settled + 5);
    // The virtualiser measures the whole list again whenever these change.
    for (const options of seen.options.slice(settled)) {
      expect(options['getItemKey']).toBe(first['getItemKey']);
      expect(options['estimateSize']).toBe(first['estimateSize']);
    }
  });
});
