// A speaker map is shown as a flow map: the conversation at the root, one node per
// speaker under it, each speaker's topics under the speaker.
import type { FlowMindMap, MindMapNode, SpeakerMindMap } from './types';

export const speakerNodeId = (speaker: string) =>
  `${speaker.replace(/\s+/g, '_').toLowerCase()}_speaker`;

export function speakerToFlow(map: SpeakerMindMap): FlowMindMap {
  const nodes: MindMapNode[] = [
    { nodeId: 'root', parentNodeId: '', title: map.title || 'Conversation', color: '#4A90E2' },
  ];
  for (const [speaker, list] of Object.entries(map.nodes)) {
    const id = speakerNodeId(speaker);
    nodes.push({ nodeId: id, parentNodeId: 'root', title: speaker, color: '#9013FE' });
    for (const node of list) nodes.push(node.parentNodeId ? node : { ...node, parentNodeId: id });
  }
  return { type: 'flow', nodes };
}
