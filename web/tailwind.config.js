/** @type {import('tailwindcss').Config} */
export default {
  content: ['./*.html', './src/**/*.{ts,tsx}'],
  theme: {
    extend: {
      fontFamily: {
        sans: ['Inter', 'system-ui', 'sans-serif'],
        serif: ['"Instrument Serif"', 'Georgia', 'serif'],
      },
      transitionDuration: { 250: '250ms' },
      // The recording mark's pulse: its colour in two steps, bright then dim, so that the page
      // is drawn once a second rather than at every frame (an opacity pulse is redrawn at every
      // frame however it is timed), which keeps an idle page that shows it cheap.
      keyframes: { 'mark-pulse': { '50%': { backgroundColor: '#8c2a24' } } },
      animation: { 'mark-pulse': 'mark-pulse 2s steps(2, jump-none) infinite' },
    },
  },
  plugins: [],
};
