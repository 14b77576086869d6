import '../../styles/card-page.css';
import { NotificationCard } from '../../features/meeting-cards/components/NotificationCard';
import { mountPage } from '../mount';

mountPage('notification-root', <NotificationCard />);
