import '../../styles/card-page.css';
import { NotificationCard } from '../../features/meeting-cards/components/NotificationCard';
import { mountPage } from '../mount';

// The host's plain popup window shows the same card as the notification window.
mountPage('notification-root', <NotificationCard />);
