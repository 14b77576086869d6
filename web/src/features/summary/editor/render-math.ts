// Formulas drawn with KaTeX; a formula KaTeX cannot read is shown as typed, in red.
import katex from 'katex';

export function renderMath(target: HTMLElement, latex: string, displayMode: boolean): void {
  try {
    katex.render(latex, target, {
      displayMode,
      throwOnError: false,
      errorColor: '#cc0000',
      strict: false,
      trust: false,
    });
  } catch {
    const error = document.createElement('span');
    error.className = 'katex-error';
    error.style.color = '#cc0000';
    error.textContent = latex;
    target.replaceChildren(error);
  }
}
