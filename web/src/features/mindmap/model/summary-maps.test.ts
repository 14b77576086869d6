import { describe, expect, it } from 'vitest';
import { mindMapFileBase } from './file-name';
import { availableTypes, defaultType, exportMaps, tabMaps } from './summary-maps';

const flow = { type: 'flow', nodes: [] };

describe('maps of a summary', () => {
  it('reads each kind from its field, else from v2, in the order flow, context, cluster, speaker', () => {
    const summary = {
      v2MindMap: { ...flow, tag: 'v2MindMap' },
      v2: { mindMap: { ...flow, tag: 'v2.mindMap' }, speakerMindMap: '{"type":"speaker"}' },
      clusterMindMap: { type: 'cluster', maps: [] },
    };
    const tab = tabMaps(summary);
    expect(tab.flow).toMatchObject({ tag: 'v2MindMap' });
    expect(exportMaps(summary).flow).toMatchObject({ tag: 'v2.mindMap' });
    expect(availableTypes(tab)).toEqual(['flow', 'cluster', 'speaker']);
    expect(defaultType(tabMaps({ speakerMindMap: '{}', contextMindMap: {} }))).toBe('context');
  });

  it.each([
    ['context', 'Weekly Sync!', 'weekly-sync-context-map'],
    ['flow', '  ', 'flow-map'],
    [undefined, '', 'mindmap'],
  ] as const)('names a %s map of "%s" %s', (type, title, base) => {
    expect(mindMapFileBase(type, title)).toBe(base);
  });
});
