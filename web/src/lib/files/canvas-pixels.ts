// A canvas holds its pixels (width × height × 4 bytes, tens of MB for a large picture)
// until the page's collector gets to it, so pictures taken one after another pile up in
// between. Emptying the canvas once its picture is taken hands the pixels back at once.

/** Answers what `take` reads from the canvas, and empties the canvas whether or not it could. */
export async function takeFromCanvas<Canvas extends { width: number; height: number }, T>(
  canvas: Canvas,
  take: (canvas: Canvas) => T | Promise<T>,
): Promise<T> {
  try {
    return await take(canvas);
  } finally {
    canvas.width = 0;
    canvas.height = 0;
  }
}
