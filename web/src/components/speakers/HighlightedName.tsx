// A name with the first match of the search drawn bold, so the user sees why it is listed.
export function HighlightedName({ name, search }: { name: string; search: string }) {
  const query = search.trim().toLowerCase();
  const at = query ? name.toLowerCase().indexOf(query) : -1;
  if (at < 0) return <>{name}</>;
  return (
    <>
      {name.slice(0, at)}
      <strong style={{ color: '#FF9500' }}>{name.slice(at, at + query.length)}</strong>
      {name.slice(at + query.length)}
    </>
  );
}
