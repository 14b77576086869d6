// An image in the service's Markdown: shown when it comes from the service or its storage,
// otherwise a link to it (opened outside the app, and only when it is a web address), so
// that a crafted text cannot make the app fetch from an address of anyone's choosing.
import { isServiceImage } from '../../lib/markdown/image-origins';
import { AnswerLink } from '../AnswerLink';

export function MarkdownImage({ src, alt }: { src?: string | Blob; alt?: string }) {
  const address = typeof src === 'string' ? src : undefined;
  if (isServiceImage(address)) return <img src={address} alt={alt ?? ''} className="max-w-full" />;
  return (
    <span data-image-link>
      <AnswerLink href={address}>{alt || address || 'Image'}</AnswerLink>
    </span>
  );
}
