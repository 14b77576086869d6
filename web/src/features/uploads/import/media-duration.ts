// How long a piece of audio or video plays, as the web view's media elements read it.

/** Milliseconds; 0 when the metadata cannot be loaded. */
export function getMediaDuration(media: Blob, type: string): Promise<number> {
  return new Promise((resolve) => {
    const url = URL.createObjectURL(media);
    const element = document.createElement(type.startsWith('video/') ? 'video' : 'audio');
    element.preload = 'metadata';
    const finish = (duration: number) => {
      element.removeAttribute('src');
      URL.revokeObjectURL(url);
      resolve(duration);
    };
    element.onloadedmetadata = () =>
      finish(Number.isFinite(element.duration) ? element.duration * 1000 : 0);
    element.onerror = (cause) => {
      console.warn('Failed to load media metadata:', cause);
      finish(0);
    };
    element.src = url;
  });
}
