// Places on the library page for dialogs and panels that arrive with their own areas: each
// renders nothing (or says the action is not available yet) until its area replaces it here.

/** The Ask tab's chat. */
export function AskTabSeam() {
  return <div data-seam="ask" className="p-8 text-[13px] text-[#8A8A8A]" />;
}

/** The tasks page. */
export function TasksTabSeam() {
  return <div data-seam="tasks" className="p-8 text-[13px] text-[#8A8A8A]" />;
}

/** The off-screen mind-map renderer the exports draw with. */
export function MindMapRendererSeam() {
  return null;
}
