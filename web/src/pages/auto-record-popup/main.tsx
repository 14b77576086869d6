import { mountPage } from '../mount';
import { AutoRecordPopup } from './AutoRecordPopup';

mountPage('popup-root', <AutoRecordPopup />);
