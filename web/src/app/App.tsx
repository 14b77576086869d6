/** The main window's root component. */
export function App() {
  return (
    <main>
      <h1>Tolvek</h1>
    </main>
  );
}
