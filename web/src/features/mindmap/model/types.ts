// The mind maps the service makes for a summary: four kinds, each a set of nodes that
// name their parent.

export type MindMapType = 'flow' | 'context' | 'cluster' | 'speaker';

export const MIND_MAP_TYPES: readonly MindMapType[] = ['flow', 'context', 'cluster', 'speaker'];

export const MIND_MAP_NAMES: Record<MindMapType, string> = {
  flow: 'Flow map',
  context: 'Context map',
  cluster: 'Cluster map',
  speaker: 'Speaker map',
};

/** One box of a map; an empty parentNodeId marks a root. */
export interface MindMapNode {
  nodeId: string;
  parentNodeId: string;
  title: string;
  color: string;
}

export interface FlowMindMap {
  type: 'flow';
  nodes: MindMapNode[];
}

export interface ContextMindMap {
  type: 'context';
  nodes: MindMapNode[];
}

/** Several independent flow-like maps. */
export interface ClusterMindMap {
  type: 'cluster';
  maps: MindMapNode[][];
}

/** Nodes per speaker, in the order the service sent the speakers. */
export interface SpeakerMindMap {
  type: 'speaker';
  nodes: Record<string, MindMapNode[]>;
  title: string;
}

export type MindMap = FlowMindMap | ContextMindMap | ClusterMindMap | SpeakerMindMap;

/** The maps drawn as one tree. */
export type FlowLikeMap = FlowMindMap | ContextMindMap;

export interface Size {
  width: number;
  height: number;
}

export interface NodePosition {
  x: number;
  y: number;
  level: number;
}
