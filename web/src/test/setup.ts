import '@testing-library/jest-dom/vitest';
import { cleanup } from '@testing-library/react';
import { afterEach } from 'vitest';

// Testing Library only unmounts on its own when test globals are enabled; they are not.
afterEach(cleanup);
