// The meeting platforms the detector knows, by the id it reports.
const DISPLAY_NAMES: Readonly<Record<string, string>> = {
  zoom: 'Zoom',
  google_meet: 'Google Meet',
  teams: 'Microsoft Teams',
  webex: 'Webex',
  facetime: 'FaceTime',
  slack: 'Slack Huddle',
  whatsapp: 'WhatsApp Call',
};

/** The display name of a known platform id, else undefined. */
export function knownPlatformName(platform: string): string | undefined {
  return Object.hasOwn(DISPLAY_NAMES, platform) ? DISPLAY_NAMES[platform] : undefined;
}

/** The display name of a platform id; "Meeting" for an id the detector does not name. */
export function platformDisplayName(platform: string): string {
  return knownPlatformName(platform) ?? 'Meeting';
}
