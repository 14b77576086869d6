import { AlertCircle } from 'lucide-react';
import { Component, type ErrorInfo, type ReactNode } from 'react';
import { retryFailedPages } from './lazy-page';

interface Props {
  children: ReactNode;
  /** Where "Go Home" leads; "/app" when absent. */
  fallbackNavigateTo?: string;
}

/** Catches render errors of one page so the title bar and the providers keep running. */
export class PageErrorBoundary extends Component<Props, { hasError: boolean }> {
  state = { hasError: false };

  static getDerivedStateFromError(): { hasError: boolean } {
    return { hasError: true };
  }

  componentDidCatch(error: Error, info: ErrorInfo): void {
    console.error('[PageErrorBoundary] Uncaught render error:', error, info.componentStack);
  }

  private readonly tryAgain = () => {
    retryFailedPages();
    this.setState({ hasError: false });
  };

  private readonly goHome = () => {
    this.setState({ hasError: false });
    window.location.hash = `#${this.props.fallbackNavigateTo ?? '/app'}`;
    window.location.reload();
  };

  render(): ReactNode {
    if (!this.state.hasError) return this.props.children;
    return (
      <div
        role="alert"
        className="flex h-full flex-col items-center justify-center gap-4 p-8 text-center"
      >
        <div className="flex h-14 w-14 items-center justify-center rounded-full bg-red-50">
          <AlertCircle aria-hidden className="h-7 w-7 text-red-500" />
        </div>
        <h2 className="text-lg font-semibold text-neutral-900">Something went wrong</h2>
        <p className="text-sm text-neutral-500">
          An unexpected error occurred while loading this page.
        </p>
        <div className="flex gap-3">
          <button
            type="button"
            onClick={this.tryAgain}
            className="rounded-full border border-neutral-300 px-4 py-2 text-sm font-medium text-neutral-900"
          >
            Try Again
          </button>
          <button
            type="button"
            onClick={this.goHome}
            className="rounded-full bg-black px-4 py-2 text-sm font-medium text-white"
          >
            Go Home
          </button>
        </div>
      </div>
    );
  }
}
