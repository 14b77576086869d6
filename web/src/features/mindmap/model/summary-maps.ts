// Which maps a summary version carries, and which one is shown first.
import type { Summarization } from '../../../lib/recordings/model/types';
import { parseMindMap } from './parse';
import { MIND_MAP_TYPES, type MindMap, type MindMapType } from './types';

const present = (value: unknown) => value !== undefined && value !== null && value !== '';

type RawMaps = Partial<Record<MindMapType, unknown>>;

function first(...values: unknown[]): unknown {
  return values.find(present);
}

/** The maps as the Mind Map tab reads them. */
export function tabMaps(summary: Summarization): RawMaps {
  const v2 = summary.v2;
  return {
    flow: first(summary['v2MindMap'], v2?.mindMap, summary.flowMindMap, v2?.flowMindMap),
    context: first(summary.contextMindMap, v2?.contextMindMap),
    cluster: first(summary.clusterMindMap, v2?.clusterMindMap),
    speaker: first(summary.speakerMindMap, v2?.speakerMindMap),
  };
}

/** The maps as the exports read them: the older flow fields only. */
export function exportMaps(summary: Summarization): RawMaps {
  const v2 = summary.v2;
  return { ...tabMaps(summary), flow: first(v2?.mindMap, summary.flowMindMap, v2?.flowMindMap) };
}

export function availableTypes(maps: RawMaps): MindMapType[] {
  return MIND_MAP_TYPES.filter((type) => present(maps[type]));
}

/** Flow when there is one, else the first kind there is. */
export function defaultType(maps: RawMaps): MindMapType | undefined {
  return availableTypes(maps)[0];
}

/** The parsed map of one kind; a map that does not parse is logged with `failure` and counts as none. */
export function readMap(maps: RawMaps, type: MindMapType, failure: string): MindMap | undefined {
  const raw = maps[type];
  if (!present(raw)) return undefined;
  const parsed = parseMindMap(raw, type);
  if (parsed.ok) return parsed.map;
  console.error(failure, parsed.error);
  return undefined;
}

/** The one map an export draws: flow when there is one, else the first kind there is. */
export function exportedMap(summary: Summarization, failure: string): MindMap | undefined {
  const maps = exportMaps(summary);
  const type = defaultType(maps);
  return type && readMap(maps, type, failure);
}
