// Places on the library page for dialogs and panels that arrive with their own areas: each
// renders nothing (or says the action is not available yet) until its area replaces it here.

/** The off-screen mind-map renderer the exports draw with. */
export function MindMapRendererSeam() {
  return null;
}
