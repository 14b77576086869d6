// A blink driven by a timer: `true` for every other step of `stepMs` while the window is
// seen and focused, `false` (at rest) otherwise. A CSS animation would keep the web view
// drawing at the screen's frame rate however seldom it changes; this draws once a step.
import { useEffect, useState } from 'react';
import { everyWhileVisible } from './while-visible';

export function useBlink(stepMs: number): boolean {
  const [on, setOn] = useState(false);
  useEffect(() => {
    let stop: (() => void) | undefined;
    const run = () => {
      if (stop || !document.hasFocus()) return;
      stop = everyWhileVisible(() => setOn((was) => !was), stepMs);
    };
    const rest = () => {
      stop?.();
      stop = undefined;
      setOn(false);
    };
    run();
    window.addEventListener('focus', run);
    window.addEventListener('blur', rest);
    return () => {
      window.removeEventListener('focus', run);
      window.removeEventListener('blur', rest);
      stop?.();
    };
  }, [stepMs]);
  return on;
}
