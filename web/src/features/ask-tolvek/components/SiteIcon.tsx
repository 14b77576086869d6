// A web source's small site icon from the public icon service; nothing when it fails.
import { useState } from 'react';
import { config } from '../../../lib/config';

export function SiteIcon({ host, className = 'h-4 w-4' }: { host: string; className?: string }) {
  const [failed, setFailed] = useState(false);
  if (failed || !host) return <span className={`${className} rounded-full bg-neutral-200`} />;
  return (
    <img
      src={`${config.siteIconUrl}${encodeURIComponent(host)}`}
      alt=""
      className={`${className} rounded-full bg-white`}
      referrerPolicy="no-referrer"
      onError={() => setFailed(true)}
    />
  );
}
