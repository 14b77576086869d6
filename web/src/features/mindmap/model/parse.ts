// Reads the maps the service sends, as objects or as JSON text. Parent links that loop
// back are cut where the map is read, so every later walk over a map sees a forest.
import type { MindMap, MindMapNode, MindMapType } from './types';
import { MIND_MAP_TYPES } from './types';

export type ParseResult = { ok: true; map: MindMap } | { ok: false; error: string };

type Json = Record<string, unknown>;

const isObject = (value: unknown): value is Json =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

const text = (value: unknown): string => (typeof value === 'string' ? value : '');

function firstText(record: Json, ...keys: string[]): string {
  for (const key of keys) {
    if (typeof record[key] === 'string') return record[key];
  }
  return '';
}

export function readNode(record: Json): MindMapNode {
  return {
    nodeId: firstText(record, 'node_id', 'nodeId'),
    parentNodeId: firstText(record, 'parent_node_id', 'parentNodeId'),
    title: text(record['title']),
    color: text(record['color']),
  };
}

export function nodeToJson(node: MindMapNode) {
  return {
    node_id: node.nodeId,
    parent_node_id: node.parentNodeId,
    title: node.title,
    color: node.color,
  };
}

/**
 * Clears the parent of a node that names itself, and in every loop of parent links the
 * parent of the loop's earliest node, which becomes a root.
 */
export function breakParentCycles(nodes: MindMapNode[]): MindMapNode[] {
  const result = nodes.map((node) =>
    node.parentNodeId === node.nodeId ? { ...node, parentNodeId: '' } : node,
  );
  const indexById = new Map<string, number>();
  result.forEach((node, index) => {
    if (!indexById.has(node.nodeId)) indexById.set(node.nodeId, index);
  });
  const NEW = 0;
  const ON_PATH = 1;
  const DONE = 2;
  const state = new Array<number>(result.length).fill(NEW);
  for (let start = 0; start < result.length; start += 1) {
    const path: number[] = [];
    let current: number | undefined = start;
    while (current !== undefined && state[current] === NEW) {
      state[current] = ON_PATH;
      path.push(current);
      const parent: string = result[current]!.parentNodeId;
      current = parent ? indexById.get(parent) : undefined;
    }
    if (current !== undefined && state[current] === ON_PATH) {
      const earliest = Math.min(...path.slice(path.indexOf(current)));
      result[earliest] = { ...result[earliest]!, parentNodeId: '' };
    }
    for (const index of path) state[index] = DONE;
  }
  return result;
}

function readNodeList(value: unknown): MindMapNode[] {
  if (!Array.isArray(value)) return [];
  return breakParentCycles(value.filter(isObject).map(readNode));
}

function readByType(record: Json, type: string): ParseResult {
  switch (type) {
    case 'flow':
    case 'context':
      return { ok: true, map: { type, nodes: readNodeList(record['nodes']) } };
    case 'cluster': {
      const maps = Array.isArray(record['maps']) ? record['maps'] : [];
      return { ok: true, map: { type, maps: maps.map(readNodeList) } };
    }
    case 'speaker': {
      const lists = isObject(record['nodes']) ? record['nodes'] : {};
      const nodes: Record<string, MindMapNode[]> = {};
      for (const [speaker, list] of Object.entries(lists)) nodes[speaker] = readNodeList(list);
      return { ok: true, map: { type, nodes, title: text(record['title']) } };
    }
    default:
      return { ok: false, error: `Unknown mind map type: ${type}` };
  }
}

/**
 * A map from an object or its JSON text. `expected` names the kind a summary field holds,
 * used when the map itself does not say.
 */
export function parseMindMap(value: unknown, expected?: MindMapType): ParseResult {
  let data = value;
  if (typeof value === 'string') {
    try {
      data = JSON.parse(value);
    } catch (cause) {
      return { ok: false, error: (cause as Error).message };
    }
  }
  if (!isObject(data)) return { ok: false, error: 'A mind map must be an object' };
  const type = typeof data['type'] === 'string' ? data['type'] : expected;
  if (type === undefined) return { ok: false, error: 'The mind map has no type' };
  return readByType(data, type);
}

export const isMindMapType = (value: string): value is MindMapType =>
  (MIND_MAP_TYPES as readonly string[]).includes(value);

/** Every node of a map: a cluster's maps flattened, a speaker map's lists in key order. */
export function allNodes(map: MindMap): MindMapNode[] {
  switch (map.type) {
    case 'flow':
    case 'context':
      return map.nodes;
    case 'cluster':
      return map.maps.flat();
    case 'speaker':
      return Object.values(map.nodes).flat();
  }
}

/** A map with nothing to draw. */
export function isEmptyMap(map: MindMap): boolean {
  if (map.type === 'cluster') return map.maps.length === 0;
  return allNodes(map).length === 0;
}
