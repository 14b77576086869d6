// The pill-shaped buttons of the sign-in and onboarding pages: two sizes, three styles;
// a loading button shows a spinner in place of its icon; disabled or loading ones are
// drawn at 60% opacity.
import { Loader2 } from 'lucide-react';
import type { ButtonHTMLAttributes, ReactNode } from 'react';

export type PillButtonVariant = 'filled' | 'outlined' | 'secondary';

const variants: Record<PillButtonVariant, string> = {
  filled: 'bg-gradient-to-b from-[#3a3a3a] to-[#111111] text-white',
  outlined: 'border border-neutral-300 bg-white text-neutral-900',
  secondary: 'bg-[#EDEDED] text-black',
};

export interface PillButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: PillButtonVariant;
  size?: 'small' | 'regular';
  icon?: ReactNode;
  loading?: boolean;
}

export function PillButton({
  variant = 'filled',
  size = 'regular',
  icon,
  loading = false,
  disabled,
  className = '',
  children,
  type = 'button',
  ...rest
}: PillButtonProps) {
  const height = size === 'small' ? 'h-10 px-4 text-sm' : 'h-12 px-6 text-[15px]';
  const inactive = disabled || loading;
  return (
    <button
      type={type}
      disabled={inactive}
      aria-busy={loading || undefined}
      className={`inline-flex items-center justify-center gap-2 rounded-full font-medium transition-opacity ${height} ${variants[variant]} ${inactive ? 'cursor-not-allowed opacity-60' : 'hover:opacity-90'} ${className}`}
      {...rest}
    >
      {loading ? <Loader2 aria-hidden className="h-4 w-4 animate-spin" /> : icon}
      {children}
    </button>
  );
}
