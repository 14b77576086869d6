// The title bar's choice of input device belongs to the recording controller, which
// lists the devices and keeps the choice; it renders here once that controller exists.
export function MicrophonePicker(props: { className?: string }) {
  void props;
  return null;
}
