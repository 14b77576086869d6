// A yes/no setting kept in local storage as "true"; anything else, or a storage that
// cannot be read, reads as no.
import { useCallback, useState } from 'react';

export function readFlag(key: string): boolean {
  try {
    return localStorage.getItem(key) === 'true';
  } catch {
    return false;
  }
}

export function useStoredFlag(key: string): [boolean, (value: boolean) => void] {
  const [value, setValue] = useState(() => readFlag(key));
  const set = useCallback(
    (next: boolean) => {
      setValue(next);
      try {
        localStorage.setItem(key, String(next));
      } catch {
        // Kept for this window only.
      }
    },
    [key],
  );
  return [value, set];
}
