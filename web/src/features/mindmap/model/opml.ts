// A map as an OPML 2.0 outline, for outliners and other mind-map tools.
import type { MindMap, MindMapNode } from './types';
import { MIND_MAP_NAMES } from './types';

export function escapeXml(text: string): string {
  return text
    .replaceAll('&', '&amp;')
    .replaceAll('<', '&lt;')
    .replaceAll('>', '&gt;')
    .replaceAll('"', '&quot;')
    .replaceAll("'", '&apos;');
}

const pad = (indent: number) => ' '.repeat(indent);

function outlineLines(nodes: MindMapNode[], indent: number): string[] {
  const ids = new Set(nodes.map((node) => node.nodeId));
  const parentKey = (node: MindMapNode) =>
    node.parentNodeId === '' || node.parentNodeId === node.nodeId ? '' : node.parentNodeId;
  const children = new Map<string, MindMapNode[]>();
  for (const node of nodes) {
    const key = parentKey(node);
    children.set(key, [...(children.get(key) ?? []), node]);
  }
  const top = [
    ...(children.get('') ?? []),
    ...nodes.filter((node) => parentKey(node) !== '' && !ids.has(parentKey(node))),
  ];

  const lines: string[] = [];
  const written = new Set<string>();
  const write = (node: MindMapNode, depth: number) => {
    const open = `${pad(depth)}<outline text="${escapeXml(node.title || 'Untitled')}"`;
    const kids = (children.get(node.nodeId) ?? []).filter((child) => child !== node);
    if (written.has(node.nodeId) || kids.length === 0) {
      written.add(node.nodeId);
      lines.push(`${open}/>`);
      return;
    }
    written.add(node.nodeId);
    lines.push(`${open}>`);
    for (const child of kids) write(child, depth + 2);
    lines.push(`${pad(depth)}</outline>`);
  };
  for (const node of top) write(node, indent);
  return lines;
}

function bodyLines(map: MindMap): string[] {
  switch (map.type) {
    case 'cluster':
      return map.maps.flatMap((nodes, index) => {
        const inner = outlineLines(nodes, 6);
        const text = `${pad(4)}<outline text="Cluster ${index + 1}"`;
        return inner.length === 0 ? [`${text}/>`] : [`${text}>`, ...inner, `${pad(4)}</outline>`];
      });
    case 'speaker':
      return outlineLines(Object.values(map.nodes).flat(), 4);
    default:
      return outlineLines(map.nodes, 4);
  }
}

/** The OPML text of a map; a speaker map is best passed in as its flow map. */
export function mindMapToOpml(map: MindMap): string {
  const body = bodyLines(map);
  const lines = [
    '<?xml version="1.0" encoding="UTF-8"?>',
    '<opml version="2.0">',
    '  <head>',
    `    <title>${escapeXml(MIND_MAP_NAMES[map.type] ?? 'Mind Map')}</title>`,
    '  </head>',
    '  <body>',
    ...(body.length > 0 ? body : [`${pad(4)}<outline text="Mind Map"/>`]),
    '  </body>',
    '</opml>',
  ];
  return lines.join('\n');
}
