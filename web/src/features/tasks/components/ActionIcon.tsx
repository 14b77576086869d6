import { useState } from 'react';
import { actionIconFor, type DefaultProviders } from '../../../lib/action-items/action-icons';
import type { TaskCard } from '../../../lib/action-items/types';

export function ActionIcon({
  card,
  defaults,
  size = 48,
}: {
  card: Pick<TaskCard, 'type' | 'payload'>;
  defaults: DefaultProviders;
  size?: number;
}) {
  const { src, fallback } = actionIconFor(card, defaults);
  const [failed, setFailed] = useState<string | null>(null);
  return (
    <img
      src={failed === src ? fallback : src}
      onError={() => setFailed(src)}
      alt=""
      width={size}
      height={size}
      className="shrink-0 rounded-xl"
      style={{ width: size, height: size }}
    />
  );
}
