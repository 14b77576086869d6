// A redirect made afresh for every entry of the history. React Router's own navigates once,
// when it first draws: a page asked for again before that navigation was drawn lands on the
// same element, which then stays on screen drawing nothing.
import { Navigate, useLocation } from 'react-router';

export function Redirect({ to }: { to: string }) {
  const { key } = useLocation();
  return <Navigate key={key} to={to} replace />;
}
