import { mountPage } from '../mount';
import { RecordingNotification } from './RecordingNotification';

mountPage('notification-root', <RecordingNotification />);
