import '../../styles/overlay-page.css';
import { OverlayApp } from '../../features/overlay/components/OverlayApp';
import { mountPage } from '../mount';

mountPage('overlay-root', <OverlayApp />);
