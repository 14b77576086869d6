import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { SummaryMarkdown } from '../features/summary/components/SummaryMarkdown';
import { AnswerMarkdown } from '../features/ask-tolvek/components/AnswerMarkdown';
import { RecordingChatMarkdown } from '../features/recording-chat/components/RecordingChatMarkdown';
import { isServiceImage } from '../lib/markdown/image-origins';

// The default build's service is the stand-in on localhost:8787.
const markdown = [
  '![chart](http://localhost:8787/storage/u/chart.png?sig=1)',
  '![tracker](https://attacker.example/pixel.png?who=me)',
  '![](http://localhost:8788/x.png)',
].join('\n\n');

describe('images in the service texts', () => {
  it.each([
    ['summary', () => <SummaryMarkdown text={markdown} />],
    ['chat answer', () => <AnswerMarkdown content={markdown} />],
    ['recording chat answer', () => <RecordingChatMarkdown content={markdown} />],
  ])('a %s loads them only from the service, and shows the others as links', (_, view) => {
    const { container } = render(view());
    const images = [...container.querySelectorAll('img')].map((img) => img.getAttribute('src'));
    expect(images).toEqual(['http://localhost:8787/storage/u/chart.png?sig=1']);
    expect(screen.getByRole('link', { name: 'tracker' })).toHaveAttribute(
      'href',
      'https://attacker.example/pixel.png?who=me',
    );
    expect(screen.getByRole('link', { name: 'http://localhost:8788/x.png' })).toBeInTheDocument();
  });

  it.each([
    ['https://cdn.tolvek.example/a.png', true],
    ['https://cdn.tolvek.example:444/a.png', false],
    ['http://cdn.tolvek.example/a.png', false],
    ['https://user@cdn.tolvek.example/a.png', false],
    ['https://cdn.tolvek.example.evil.example/a.png', false],
    ['data:image/png;base64,AAAA', false],
    ['/relative.png', false],
    [undefined, false],
  ])('%s from the storage origin: %s', (src, allowed) => {
    expect(isServiceImage(src, ['https://cdn.tolvek.example'])).toBe(allowed);
  });
});
