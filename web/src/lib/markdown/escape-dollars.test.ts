import { describe, expect, it } from 'vitest';
import { escapeDollarAmounts } from './escape-dollars';

describe('escapeDollarAmounts', () => {
  it.each([
    ['$1,200.50 and $$x^2$$', '\\$1,200.50 and $$x^2$$'],
    ['Costs $5k, or $3.5M.', 'Costs \\$5k, or \\$3.5M.'],
    ['From $10-$20', 'From \\$10-\\$20'],
    ['already \\$5 escaped', 'already \\$5 escaped'],
    ['$5$ is math', '$5$ is math'],
    ['$2x$ is math', '$2x$ is math'],
    ['$1 + x$ is a formula', '$1 + x$ is a formula'],
    ['$1 \\cdot y$', '$1 \\cdot y$'],
    ['pay $10 then $20', 'pay \\$10 then \\$20'],
    ['`$5` in code and $5 outside', '`$5` in code and \\$5 outside'],
    ['```\nprice = $5\n```\nnow $5', '```\nprice = $5\n```\nnow \\$5'],
    ['~~~js\n$5\n~~~', '~~~js\n$5\n~~~'],
    [
      'text\n\n    $5 indented code\n    $6\nafter $7',
      'text\n\n    $5 indented code\n    $6\nafter \\$7',
    ],
    ['$', '$'],
    ['$abc', '$abc'],
  ])('%j', (input, output) => {
    expect(escapeDollarAmounts(input)).toBe(output);
  });
});
