import { describe, expect, it } from 'vitest';
import { canvasBounds } from './canvas-bounds';
import { resolveColor, tintOf } from './colors';
import { connectorsOf } from './connectors';
import { drawFlow } from './drawing';
import { layoutTree } from './layout';
import { labelLines, nodeBoxHeight } from './node-size';
import { parseMindMap } from './parse';
import { speakerToFlow } from './speaker-to-flow';
import { treeDepth } from './tree';
import type { MindMap, MindMapNode } from './types';

const node = (nodeId: string, parentNodeId = '', color = 'Colors.blue'): MindMapNode => ({
  nodeId,
  parentNodeId,
  title: nodeId,
  color,
});

const parsed = (value: unknown): MindMap => {
  const result = parseMindMap(value);
  if (!result.ok) throw new Error(result.error);
  return result.map;
};

describe('canvas bounds', () => {
  it.each([
    ['a single flow node', { type: 'flow', nodes: [node('a')] }, [850, 2000]],
    ['no nodes', { type: 'context', nodes: [] }, [300, 300]],
    [
      'a root with three leaves (depth 2, family 3)',
      { type: 'context', nodes: [node('r'), node('a', 'r'), node('b', 'r'), node('c', 'r')] },
      [1200, 5000],
    ],
    [
      'three clusters, the largest of 2 nodes',
      { type: 'cluster', maps: [[node('a')], [node('b'), node('c', 'b')], [node('d')]] },
      [2600, 1600],
    ],
    [
      'two speakers, the longest with 2 nodes',
      {
        type: 'speaker',
        title: 'Call',
        nodes: { Ann: [node('a'), node('b', 'a')], Bo: [node('c')] },
      },
      [2750, 2200],
    ],
  ])('%s', (_name, map, [width, height]) => {
    expect(canvasBounds(parsed(map))).toEqual({ width, height });
  });
});

describe('tree layout', () => {
  const canvas = { width: 2000, height: 2000 };

  it('stacks a family of leaves from the parent down and joins them with one bracket', () => {
    const nodes = [node('r'), node('a', 'r', '#f00'), node('b', 'r'), node('c', 'r')];
    const layout = layoutTree(nodes, canvas);
    expect(Object.fromEntries(layout.positions)).toEqual({
      r: { x: 200, y: 1000, level: 0 },
      a: { x: 620, y: 1000, level: 1 },
      b: { x: 620, y: 1340, level: 1 },
      c: { x: 620, y: 1680, level: 1 },
    });
    const connectors = connectorsOf(layout);
    expect(connectors).toHaveLength(1);
    expect(connectors[0]).toMatchObject({ color: '#FF0000' });
    expect(connectors[0]!.d).toContain('M 275 1000 L 350 1000');
    expect(connectors[0]!.d).toContain('M 350 1000 L 350 1620');
    expect(connectors[0]!.d).toContain('M 350 1620 Q 350 1680 410 1680 L 545 1680');
  });

  it('joins a single leaf with a curve and centres families that have grandchildren', () => {
    const nodes = [node('r'), node('a', 'r'), node('a1', 'a'), node('b', 'r'), node('b1', 'b')];
    const layout = layoutTree(nodes, canvas);
    // Two subtrees of 220 with 120 between: centred on the root, 340 apart.
    expect(layout.positions.get('a')).toMatchObject({ x: 620, y: 830 });
    expect(layout.positions.get('b')).toMatchObject({ x: 620, y: 1170 });
    expect(layout.positions.get('a1')).toMatchObject({ x: 1040, y: 830, level: 2 });
    const curves = connectorsOf(layout).filter((connector) => connector.d.includes(' C '));
    expect(curves).toHaveLength(4);
    // From (275, 1000) to (545, 830): c = min(0.4 × 319.2, 100) = 100.
    expect(curves[0]!.d).toBe('M 275 1000 C 375 966 445 864 545 830');
  });

  it('keeps an invisible root undrawn and places its children at x = 620 from mid height', () => {
    const nodes = [node('a', 'ghost'), node('b', 'ghost')];
    const layout = layoutTree(nodes, canvas);
    expect(layout.positions.has('ghost')).toBe(false);
    expect(layout.positions.get('a')).toEqual({ x: 620, y: 1000, level: 1 });
    expect(layout.positions.get('b')).toEqual({ x: 620, y: 1340, level: 1 });
    expect(connectorsOf(layout)).toEqual([]);
  });

  const long = (id: string, parent = '') => ({
    ...node(id, parent),
    title: `${'a sentence that goes on and on about the plan '.repeat(12)}(${id})`,
  });
  const leaves = (parent: string, count: number) =>
    Array.from({ length: count }, (_, i) => node(`${parent}${i + 1}`, parent));

  it.each([
    [
      'wrapped labels in families of leaves and of subtrees',
      [node('r'), long('a', 'r'), long('a1', 'a'), long('a2', 'a'), node('a3', 'a')].concat([
        long('b', 'r'),
        node('b1', 'b'),
      ]),
    ],
    [
      'families of four, two and one leaves side by side',
      [node('r'), node('a', 'r'), ...leaves('a', 4), node('b', 'r'), ...leaves('b', 2)].concat([
        node('c', 'r'),
        ...leaves('c', 1),
        node('d', 'r'),
        ...leaves('d', 3),
      ]),
    ],
  ])('keeps each column of boxes apart and in tree order: %s', (_name, nodes) => {
    const drawing = drawFlow(nodes, canvasBounds({ type: 'flow', nodes }));
    const columns = new Map<number, { id: string; top: number; bottom: number }[]>();
    for (const { node: shown, at } of drawing.nodes) {
      const column = columns.get(at.x) ?? [];
      column.push({
        id: shown.nodeId,
        top: at.y - 20,
        bottom: at.y - 20 + nodeBoxHeight(shown.title),
      });
      columns.set(at.x, column);
    }
    for (const column of columns.values()) {
      const downwards = [...column].sort((one, other) => one.top - other.top);
      // Listed depth first, a column's nodes read top to bottom in the order they were given.
      expect(downwards.map((box) => box.id)).toEqual(column.map((box) => box.id));
      downwards.slice(1).forEach((box, i) => {
        expect(box.top).toBeGreaterThan(downwards[i]!.bottom);
      });
    }
    expect(Math.max(...drawing.nodes.map(({ at }) => at.y))).toBeLessThan(drawing.size.height);
    expect(Math.min(...drawing.nodes.map(({ at }) => at.y))).toBeGreaterThan(0);
  });

  it('lets short labels keep the usual spacing', () => {
    expect(nodeBoxHeight('Two engineers join the sync team')).toBeLessThan(100);
    expect(labelLines('')).toBe(1);
    expect(labelLines('x'.repeat(60))).toBe(2);
  });

  it('grows the drawing when a wide tree would reach past the canvas', () => {
    const nodes = [node('r')];
    for (let i = 0; i < 4; i += 1) {
      nodes.push(node(`c${i}`, 'r'));
      for (let j = 0; j < 10; j += 1) nodes.push(node(`c${i}-${j}`, `c${i}`));
    }
    const drawing = drawFlow(nodes, { width: 1200, height: 2000 });
    const ys = drawing.nodes.map((placed) => placed.at.y);
    expect(drawing.nodes).toHaveLength(nodes.length);
    expect(Math.min(...ys)).toBeGreaterThan(0);
    expect(Math.max(...ys)).toBeLessThan(drawing.size.height - 100);
  });
});

describe('maps whose parent links loop', () => {
  it('cuts the loop where it is read, so every node is placed once', () => {
    const map = parsed({
      type: 'flow',
      nodes: [
        { node_id: 'a', parent_node_id: 'c', title: 'A' },
        { nodeId: 'b', parentNodeId: 'a', title: 'B' },
        { node_id: 'c', parent_node_id: 'b', title: 'C' },
        { node_id: 'd', parent_node_id: 'd', title: 'D' },
      ],
    });
    if (map.type !== 'flow') throw new Error('flow expected');
    expect(map.nodes.map((item) => item.parentNodeId)).toEqual(['', 'a', 'b', '']);
    expect(treeDepth(map.nodes)).toBe(3);
    const drawing = drawFlow(map.nodes, canvasBounds(map));
    expect(drawing.nodes.map((placed) => placed.node.nodeId)).toEqual(['a', 'b', 'c']);
  });

  it('ends on repeated ids that would form a loop', () => {
    const nodes = [node('x'), node('y', 'x'), { ...node('x', 'y'), title: 'again' }];
    const drawing = drawFlow(nodes, { width: 2000, height: 2000 });
    expect(drawing.nodes.map((placed) => placed.node.nodeId)).toEqual(['x', 'y']);
  });
});

describe('node colours', () => {
  it.each([
    ['Colors.teal', '#009688'],
    ['#abc', '#AABBCC'],
    [' 4caf50 ', '#4CAF50'],
    ['80FF9800', '#FF9800'],
    ['0x80FF9800', '#9E9E9E'],
    ['#12345', '#9E9E9E'],
    ['blue', '#9E9E9E'],
    ['', '#9E9E9E'],
  ])('%j gives %s', (input, expected) => {
    expect(resolveColor(input)).toBe(expected);
  });

  it('tints white 4 % towards the colour', () => {
    expect(tintOf('#2196F3')).toBe('#F6FBFF');
  });
});

describe('speaker map as a flow map', () => {
  it('roots the speakers at the conversation and hangs each speaker’s topics under them', () => {
    const map = parsed({
      type: 'speaker',
      nodes: {
        'Sales  Team': [node('s1'), node('s2', 's1')],
        Host: [node('h1')],
      },
    });
    if (map.type !== 'speaker') throw new Error('speaker expected');
    const flow = speakerToFlow(map);
    expect(flow.nodes.map((item) => [item.nodeId, item.parentNodeId])).toEqual([
      ['root', ''],
      ['sales_team_speaker', 'root'],
      ['s1', 'sales_team_speaker'],
      ['s2', 's1'],
      ['host_speaker', 'root'],
      ['h1', 'host_speaker'],
    ]);
    expect(flow.nodes[0]).toMatchObject({ title: 'Conversation', color: '#4A90E2' });
  });
});

describe('reading maps', () => {
  it.each([
    ['JSON text', JSON.stringify({ type: 'flow', nodes: [node('a')] }), true],
    ['an unknown type', { type: 'radial', nodes: [] }, 'Unknown mind map type: radial'],
    ['text that is not JSON', '{"type":', false],
  ])('%s', (_name, value, outcome) => {
    const result = parseMindMap(value);
    if (outcome === true) expect(result.ok).toBe(true);
    else if (outcome === false) expect(result.ok).toBe(false);
    else expect(result).toEqual({ ok: false, error: outcome });
  });
});
