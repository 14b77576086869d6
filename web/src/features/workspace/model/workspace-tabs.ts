// The workspace's tabs in their order; a highlights recording has only the first two.

export type WorkspaceTab = 'summary' | 'action' | 'mindmap' | 'transcription';

export const TAB_LABELS: Record<WorkspaceTab, string> = {
  summary: 'Summary',
  action: 'Actions',
  mindmap: 'Mind Map',
  transcription: 'Transcript',
};

const ALL_TABS: WorkspaceTab[] = ['summary', 'action', 'mindmap', 'transcription'];

export function allowedTabs(highlights: boolean): WorkspaceTab[] {
  return highlights ? ALL_TABS.slice(0, 2) : ALL_TABS;
}

/** The tab to show: the chosen one when allowed, else the summary. */
export function visibleTab(chosen: WorkspaceTab, highlights: boolean): WorkspaceTab {
  return allowedTabs(highlights).includes(chosen) ? chosen : 'summary';
}
