import { App } from '../../app/App';
import { mountPage } from '../mount';

mountPage('root', <App />);
