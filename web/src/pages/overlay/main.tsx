import { mountPage } from '../mount';
import { RecordingOverlay } from './RecordingOverlay';

mountPage('overlay-root', <RecordingOverlay />);
