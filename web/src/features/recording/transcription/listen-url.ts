// The address of one streaming connection to the speech service.
export interface ListenOptions {
  language: string;
  sampleRate: number;
}

export function listenUrl(endpoint: string, { language, sampleRate }: ListenOptions): string {
  const query = new URLSearchParams([
    ['model', 'nova-2'],
    ['language', language || 'en'],
    ['punctuate', 'true'],
    ['interim_results', 'true'],
    ['encoding', 'linear16'],
    ['sample_rate', String(sampleRate)],
    ['channels', '1'],
  ]);
  return `${endpoint.replace(/\/+$/, '')}/v1/listen?${query.toString()}`;
}
