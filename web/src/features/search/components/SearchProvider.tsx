import { useCallback, useMemo, useState, type ReactNode } from 'react';
import { SearchContext } from '../hooks/useSearch';

export function SearchProvider({ children }: { children: ReactNode }) {
  const [searchQuery, setSearchQuery] = useState('');
  const clearSearch = useCallback(() => setSearchQuery(''), []);
  const value = useMemo(
    () => ({ searchQuery, setSearchQuery, clearSearch }),
    [searchQuery, clearSearch],
  );
  return <SearchContext.Provider value={value}>{children}</SearchContext.Provider>;
}
