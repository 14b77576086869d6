import '../../styles/card-page.css';
import { AutoRecordPopupCard } from '../../features/meeting-cards/components/AutoRecordPopupCard';
import { mountPage } from '../mount';

mountPage('popup-root', <AutoRecordPopupCard />);
