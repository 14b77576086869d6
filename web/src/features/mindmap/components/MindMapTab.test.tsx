import { fireEvent, render, screen } from '@testing-library/react';
import { beforeAll, describe, expect, it, vi } from 'vitest';
import type { Summarization } from '../../../lib/recordings/model/types';
import { MindMapTab, type MindMapTabProps } from './MindMapTab';

beforeAll(() => {
  // jsdom lays nothing out; the viewer only needs the observer to exist.
  globalThis.ResizeObserver ??= class {
    observe() {}
    unobserve() {}
    disconnect() {}
  };
});

const props = (overrides: Partial<MindMapTabProps>): MindMapTabProps => ({
  summarization: undefined,
  title: 'Weekly Sync',
  state: 'empty',
  processing: false,
  onFullscreenChange: () => undefined,
  ...overrides,
});

const speakerOnly: Summarization = {
  speakerMindMap: JSON.stringify({
    type: 'speaker',
    title: 'Weekly Sync',
    nodes: { Host: [{ node_id: 'h1', title: 'Agenda', color: '#4CAF50' }] },
  }),
};

describe('Mind Map tab', () => {
  it.each([
    [{ processing: true }, 'Building your mind map'],
    [{ state: 'processing' as const }, 'Building your mind map'],
    [{ state: 'error' as const }, 'Mind map unavailable'],
    [{}, 'No Summary Found.'],
    [{ summarization: { contextMindMap: '{"type":"context","nodes":[]}' } }, 'No Summary Found.'],
    [{ summarization: { flowMindMap: 'not json' } }, 'No Summary Found.'],
  ])('with %o says "%s"', (overrides, heading) => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    render(<MindMapTab {...props(overrides)} />);
    expect(screen.getByRole('heading', { name: heading })).toBeInTheDocument();
  });

  it('draws a lone speaker map as its flow map, without a type picker, and leaves full screen on Escape', () => {
    const onFullscreenChange = vi.fn();
    const { container } = render(
      <MindMapTab {...props({ summarization: speakerOnly, onFullscreenChange })} />,
    );
    const ids = [...container.querySelectorAll('[data-node-id]')].map((node) =>
      node.getAttribute('data-node-id'),
    );
    expect(ids).toEqual(['root', 'host_speaker', 'h1']);
    expect(container.querySelector('[data-node-id="root"]')).toHaveTextContent('Weekly Sync');

    fireEvent.click(screen.getByRole('button', { name: 'EXPAND MIND MAP' }));
    expect(onFullscreenChange).toHaveBeenLastCalledWith(true);
    expect(screen.queryByRole('button', { name: 'Select mind map type' })).toBeNull();
    expect(screen.getByRole('button', { name: 'Download mind map' })).toBeEnabled();
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(onFullscreenChange).toHaveBeenLastCalledWith(false);
    expect(screen.queryByRole('dialog', { name: 'Mind map' })).toBeNull();
  });
});
