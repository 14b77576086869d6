// The app's one off-screen drawing surface for exports: it draws the job at the head of the
// render queue, lets it settle, captures it, and removes the drawing before the next job.
import { useEffect, useRef, useSyncExternalStore } from 'react';
import { offscreenRenders, type RenderJob, type RenderQueue } from '../offscreen/render-queue';
import { MindMapCaptureCopy } from './MindMapCaptureCopy';

/** Time for the copy's layout and fonts to settle before the picture is taken. */
export const SETTLE_MS = 800;

function DrawnJob({ job, queue }: { job: RenderJob; queue: RenderQueue }) {
  const copy = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const timer = setTimeout(() => {
      const element = copy.current;
      if (!element) {
        queue.fail(job, new Error('Mind map not available'));
        return;
      }
      job.capture(element).then(
        (value) => queue.complete(job, value),
        (cause: unknown) => queue.fail(job, cause),
      );
    }, SETTLE_MS);
    return () => clearTimeout(timer);
  }, [job, queue]);
  return <MindMapCaptureCopy ref={copy} drawing={job.drawing} />;
}

export function OffscreenMindMapRenderer({ queue = offscreenRenders }: { queue?: RenderQueue }) {
  const job = useSyncExternalStore(queue.subscribe, queue.current);
  return job ? <DrawnJob key={job.id} job={job} queue={queue} /> : null;
}
