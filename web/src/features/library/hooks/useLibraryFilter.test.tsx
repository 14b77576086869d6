import { act, renderHook } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { emitInPage, InPageEvents, onInPage } from '../../../lib/in-page-events';
import { EMPTY_LIBRARY_FILTER, type LibraryFilterState } from '../filter-state';
import { useLibraryFilter } from './useLibraryFilter';

const LABELLED: LibraryFilterState = {
  selectedTagIds: ['t1'],
  selectedDate: null,
  tagNames: { t1: 'Sales' },
};

const fromTitleBar = (filter: LibraryFilterState) =>
  act(() => emitInPage(InPageEvents.RECORDINGS_FILTER_CHANGE, filter));

afterEach(() => act(() => emitInPage(InPageEvents.AUTH_LOGOUT)));

describe('library filter', () => {
  it('survives the page leaving and coming back, and takes changes made while it was away', () => {
    const first = renderHook(() => useLibraryFilter());
    fromTitleBar(LABELLED);
    expect(first.result.current.filter).toEqual(LABELLED);
    first.unmount();

    expect(renderHook(() => useLibraryFilter()).result.current.filter).toEqual(LABELLED);

    const dated = { ...LABELLED, selectedDate: '2026-03-02' };
    const away = renderHook(() => useLibraryFilter());
    away.unmount();
    fromTitleBar(dated);
    expect(renderHook(() => useLibraryFilter()).result.current.filter).toEqual(dated);
  });

  it("answers the title bar's request with the current filter while the page is away", () => {
    fromTitleBar(LABELLED);
    const answers: unknown[] = [];
    const stop = onInPage(InPageEvents.RECORDINGS_FILTER_SYNC, (detail) => answers.push(detail));
    emitInPage(InPageEvents.RECORDINGS_FILTER_REQUEST);
    stop();
    expect(answers).toEqual([LABELLED]);
  });

  it('announces changes from the chips and is emptied at sign-out', () => {
    const { result } = renderHook(() => useLibraryFilter());
    const answers: unknown[] = [];
    const stop = onInPage(InPageEvents.RECORDINGS_FILTER_SYNC, (detail) => answers.push(detail));
    act(() => result.current.changeFromPage(LABELLED));
    act(() => emitInPage(InPageEvents.AUTH_LOGOUT));
    stop();
    expect(answers).toEqual([LABELLED, EMPTY_LIBRARY_FILTER]);
    expect(result.current.filter).toEqual(EMPTY_LIBRARY_FILTER);
  });
});
