// A click on a formula asks the editor around it to open the formula dialog.

export const MATH_EDIT_REQUEST_EVENT = 'tiptap-math-edit-request';

export interface MathEditRequest {
  latex: string;
  displayMode: boolean;
  onSave: (latex: string) => void;
}

export function requestMathEdit(request: MathEditRequest): void {
  window.dispatchEvent(
    new CustomEvent<MathEditRequest>(MATH_EDIT_REQUEST_EVENT, { detail: request }),
  );
}
