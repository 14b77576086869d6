// Small pictures of each kind of map for the template picker.
import type { MindMapType } from '../model/types';

const STROKE = { stroke: '#9CA3AF', strokeWidth: 1.5, fill: 'none' } as const;

function Box({ x, y, color = '#6366F1' }: { x: number; y: number; color?: string }) {
  return <rect x={x} y={y} width={18} height={8} rx={2} fill="#fff" stroke={color} />;
}

const PREVIEWS: Record<MindMapType, React.ReactNode> = {
  flow: (
    <>
      <path d="M22 24 C32 24 32 10 42 10 M22 24 H42 M22 24 C32 24 32 38 42 38" {...STROKE} />
      <Box x={4} y={20} color="#111" />
      <Box x={42} y={6} />
      <Box x={42} y={20} />
      <Box x={42} y={34} />
    </>
  ),
  context: (
    <>
      <path d="M22 24 H30 V44 M30 10 H42 M30 24 H42 M30 38 H42 M60 10 H66" {...STROKE} />
      <path d="M30 24 V10" {...STROKE} />
      <Box x={4} y={20} color="#111" />
      <Box x={42} y={6} color="#10B981" />
      <Box x={42} y={20} color="#10B981" />
      <Box x={42} y={34} color="#10B981" />
      <Box x={66} y={6} color="#F59E0B" />
    </>
  ),
  cluster: (
    <>
      <rect x={4} y={4} width={38} height={18} rx={3} {...STROKE} stroke="#2196F3" />
      <rect x={46} y={4} width={38} height={18} rx={3} {...STROKE} stroke="#2196F3" />
      <rect x={25} y={26} width={38} height={18} rx={3} {...STROKE} stroke="#2196F3" />
      <Box x={14} y={9} color="#E91E63" />
      <Box x={56} y={9} color="#009688" />
      <Box x={35} y={31} color="#FF9800" />
    </>
  ),
  speaker: (
    <>
      <path
        d="M22 24 C30 24 30 12 38 12 M22 24 C30 24 30 36 38 36 M56 12 H64 M56 36 H64"
        {...STROKE}
      />
      <Box x={4} y={20} color="#4A90E2" />
      <Box x={38} y={8} color="#9013FE" />
      <Box x={38} y={32} color="#9013FE" />
      <Box x={64} y={8} />
      <Box x={64} y={32} />
    </>
  ),
};

export function MindMapTypePreview({ type }: { type: MindMapType }) {
  return (
    <svg viewBox="0 0 88 48" className="h-12 w-[88px] shrink-0 rounded bg-[#F9FAFB]" aria-hidden>
      {PREVIEWS[type]}
    </svg>
  );
}
