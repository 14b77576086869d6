// A whole-second countdown that calls `onZero` once when it runs out. It runs only
// between `restart` and either zero or `stop`, so an answered card never fires late.
import { useCallback, useEffect, useRef, useState } from 'react';

export interface Countdown {
  secondsLeft: number;
  running: boolean;
  restart: () => void;
  stop: () => void;
}

export function useCountdown(seconds: number, onZero: () => void, startAtMount = false): Countdown {
  const [secondsLeft, setSecondsLeft] = useState(seconds);
  const [run, setRun] = useState({ running: startAtMount, round: 0 });
  const left = useRef(seconds);
  const latestOnZero = useRef(onZero);
  useEffect(() => {
    latestOnZero.current = onZero;
  });

  useEffect(() => {
    if (!run.running) return;
    const timer = setInterval(() => {
      left.current -= 1;
      setSecondsLeft(left.current);
      if (left.current > 0) return;
      clearInterval(timer);
      setRun((current) => ({ ...current, running: false }));
      latestOnZero.current();
    }, 1000);
    return () => clearInterval(timer);
  }, [run]);

  const restart = useCallback(() => {
    left.current = seconds;
    setSecondsLeft(seconds);
    setRun((current) => ({ running: true, round: current.round + 1 }));
  }, [seconds]);

  const stop = useCallback(() => setRun((current) => ({ ...current, running: false })), []);

  return { secondsLeft, running: run.running, restart, stop };
}
