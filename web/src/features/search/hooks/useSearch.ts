import { createContext, useContext } from 'react';

export interface SearchContextValue {
  searchQuery: string;
  setSearchQuery: (query: string) => void;
  clearSearch: () => void;
}

export const SearchContext = createContext<SearchContextValue | null>(null);

/** The library's search text, typed in the title bar; kept in memory until the window reloads. */
export function useSearch(): SearchContextValue {
  const value = useContext(SearchContext);
  if (!value) throw new Error('useSearch must be used within a SearchProvider');
  return value;
}
