import { describe, expect, it } from 'vitest';
import golden from './golden/escaped-titles.opml?raw';
import { mindMapToOpml } from './opml';
import { speakerToFlow } from './speaker-to-flow';
import type { MindMapNode } from './types';

const node = (nodeId: string, parentNodeId: string, title: string): MindMapNode => ({
  nodeId,
  parentNodeId,
  title,
  color: '',
});

describe('OPML', () => {
  it('writes the outline with escaped titles, as the golden file', () => {
    const opml = mindMapToOpml({
      type: 'context',
      nodes: [
        node('r', '', 'Q3 & Q4 <plans>'),
        node('a', 'r', 'Ship "sync"'),
        node('a1', 'a', ''),
        node('b', 'r', "Hire: it's urgent"),
        node('o', 'missing', 'Orphan'),
      ],
    });
    expect(opml).toBe(golden);
  });

  it('writes one outline per cluster and a placeholder for an empty map', () => {
    const clusters = mindMapToOpml({ type: 'cluster', maps: [[node('a', '', 'A')], []] });
    expect(clusters).toContain(
      '    <outline text="Cluster 1">\n      <outline text="A"/>\n    </outline>\n    <outline text="Cluster 2"/>\n',
    );
    expect(mindMapToOpml({ type: 'flow', nodes: [] })).toContain(
      '  <body>\n    <outline text="Mind Map"/>\n  </body>\n</opml>',
    );
  });

  it('titles a speaker map by its flow form', () => {
    const flow = speakerToFlow({ type: 'speaker', title: 'Call', nodes: { Ann: [] } });
    expect(mindMapToOpml(flow)).toContain('<title>Flow map</title>');
  });
});
