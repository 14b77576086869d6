import { useState } from 'react';
import { useLocation, useNavigate, useNavigationType } from 'react-router';
import { followHistory, historyArrows, type HistoryPosition } from '../history-arrows';

function currentIndex(): unknown {
  return (window.history.state as { idx?: unknown } | null)?.idx;
}

export function useHistoryArrows() {
  const location = useLocation();
  const action = useNavigationType();
  const navigate = useNavigate();
  const [tracked, setTracked] = useState<{ key: string; position: HistoryPosition }>(() => ({
    key: location.key,
    position: followHistory({ index: null, highest: 0 }, currentIndex(), 'POP'),
  }));

  let position = tracked.position;
  if (tracked.key !== location.key) {
    position = followHistory(tracked.position, currentIndex(), action);
    setTracked({ key: location.key, position });
  }

  return {
    ...historyArrows(position, window.history.length),
    goBack: () => void navigate(-1),
    goForward: () => void navigate(1),
  };
}
