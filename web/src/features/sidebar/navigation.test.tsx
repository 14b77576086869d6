// The main window's navigation in a browser: sidebar state, tabs, search and history arrows.
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installHost } from '../../platform/fake-host';
import { ada, currentPage, PAGE_LOAD, renderApp } from '../../test/render-app';

const sidebar = () => document.querySelector('aside[data-collapsed]');
const button = (name: string) => screen.getByRole('button', { name });

function setWindowWidth(width: number) {
  Object.defineProperty(window, 'innerWidth', { value: width, configurable: true });
}

async function openApp(url = '/app', user: typeof ada | null = ada) {
  await renderApp({ user, url });
  await waitFor(() => expect(currentPage()).toMatch(/^app-/), PAGE_LOAD);
}

beforeEach(() => {
  localStorage.clear();
  setWindowWidth(1186);
  for (const level of ['log', 'error', 'warn'] as const)
    vi.spyOn(console, level).mockImplementation(() => {});
});
afterEach(() => {
  installHost(undefined);
  vi.restoreAllMocks();
});

describe('sidebar state', () => {
  it.each([
    { width: 700, stored: 'false', collapsed: true },
    { width: 767, stored: null, collapsed: true },
    { width: 768, stored: null, collapsed: false },
    { width: 1186, stored: 'true', collapsed: true },
    { width: 1186, stored: 'false', collapsed: false },
  ])('a $width px window with "$stored" stored starts collapsed: $collapsed', async (row) => {
    setWindowWidth(row.width);
    if (row.stored !== null) localStorage.setItem('tolvek-sidebar-collapsed', row.stored);
    await openApp();
    expect(sidebar()).toHaveAttribute('data-collapsed', String(row.collapsed));
  });

  it('a narrow start still remembers the next toggle', async () => {
    setWindowWidth(700);
    localStorage.setItem('tolvek-sidebar-collapsed', 'false');
    await openApp();
    fireEvent.click(button('Show sidebar'));
    expect(sidebar()).toHaveAttribute('data-collapsed', 'false');
    expect(localStorage.getItem('tolvek-sidebar-collapsed')).toBe('false');
    fireEvent.click(button('Hide sidebar'));
    expect(sidebar()).toHaveAttribute('data-collapsed', 'true');
    expect(localStorage.getItem('tolvek-sidebar-collapsed')).toBe('true');
  });

  it('storage that fails counts as not collapsed, and toggling still works', async () => {
    localStorage.setItem('tolvek-sidebar-collapsed', 'true');
    // Only the sidebar's key fails: other areas read their own keys.
    const getItem = localStorage.getItem.bind(localStorage);
    const setItem = localStorage.setItem.bind(localStorage);
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation((key) => {
      if (key === 'tolvek-sidebar-collapsed') throw new Error('denied');
      return getItem(key);
    });
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation((key, value) => {
      if (key === 'tolvek-sidebar-collapsed') throw new Error('denied');
      setItem(key, value);
    });
    await openApp();
    expect(sidebar()).toHaveAttribute('data-collapsed', 'false');
    fireEvent.click(button('Hide sidebar'));
    expect(sidebar()).toHaveAttribute('data-collapsed', 'true');
  });
});

describe('tabs', () => {
  it('the sidebar switches tabs and marks the current one; the gear opens the settings', async () => {
    await openApp();
    const current = () =>
      screen.queryAllByRole('link').find((link) => link.getAttribute('aria-current') === 'page')
        ?.textContent;
    expect(current()).toBe('Home');

    fireEvent.click(screen.getByRole('link', { name: 'Ask Tolvek' }));
    await waitFor(() => expect(currentPage()).toBe('app-ask'), PAGE_LOAD);
    expect(current()).toBe('Ask Tolvek');

    fireEvent.click(screen.getByRole('link', { name: 'Actions' }));
    await waitFor(() => expect(currentPage()).toBe('app-tasks'), PAGE_LOAD);
    expect(current()).toBe('Actions');

    fireEvent.click(button('Settings'));
    await waitFor(() => expect(currentPage()).toBe('app-settings'), PAGE_LOAD);
    expect(current()).toBeUndefined();
  });

  it('a chat session belongs to Ask', async () => {
    await openApp('/app/ask/c/s-1');
    expect(screen.getByRole('link', { name: 'Ask Tolvek' })).toHaveAttribute(
      'aria-current',
      'page',
    );
  });

  it('shows the user, or their initial without a picture, or "Account" without a name', async () => {
    await openApp('/app', { ...ada, displayName: 'ada Lovelace' });
    expect(screen.getByText('ada Lovelace')).toBeInTheDocument();
    expect(screen.getByText('A')).toBeInTheDocument();
  });

  it.each([
    { displayName: null, photoURL: null, name: 'Account', initial: '?' },
    { displayName: 'Bo', photoURL: 'https://img.example/bo.png', name: 'Bo', initial: null },
  ])(
    'user $displayName with picture $photoURL',
    async ({ displayName, photoURL, name, initial }) => {
      await openApp('/app', { ...ada, displayName, photoURL } as typeof ada);
      expect(screen.getByText(name)).toBeInTheDocument();
      const picture = sidebar()?.querySelector('img');
      if (photoURL) {
        expect(picture).toHaveAttribute('src', photoURL);
        expect(picture).toHaveAttribute('referrerpolicy', 'no-referrer');
      } else {
        expect(picture).toBeNull();
        expect(screen.getByText(initial!)).toBeInTheDocument();
      }
    },
  );
});

describe('search', () => {
  it('is in the title bar on the library only and keeps its text across pages', async () => {
    await openApp();
    const field = () => screen.queryByRole('searchbox', { name: 'Search Summaries' });
    fireEvent.change(field()!, { target: { value: 'budget review' } });

    fireEvent.click(screen.getByRole('link', { name: 'Actions' }));
    await waitFor(() => expect(currentPage()).toBe('app-tasks'), PAGE_LOAD);
    expect(field()).toBeNull();

    fireEvent.click(screen.getByRole('link', { name: 'Home' }));
    await waitFor(() => expect(currentPage()).toBe('app-home'));
    expect(field()).toHaveValue('budget review');
  });
});

describe('back and forward', () => {
  it('follow the history: forward only after going back, and not after a new navigation', async () => {
    await openApp();
    const back = () => button('Go back');
    const forward = () => button('Go forward');
    expect(back()).toBeDisabled();
    expect(forward()).toBeDisabled();

    fireEvent.click(screen.getByRole('link', { name: 'Ask Tolvek' }));
    await waitFor(() => expect(currentPage()).toBe('app-ask'), PAGE_LOAD);
    expect(back()).toBeEnabled();
    expect(forward()).toBeDisabled();

    fireEvent.click(back());
    await waitFor(() => expect(currentPage()).toBe('app-home'));
    expect(back()).toBeDisabled();
    expect(forward()).toBeEnabled();

    fireEvent.click(forward());
    await waitFor(() => expect(currentPage()).toBe('app-ask'), PAGE_LOAD);
    expect(forward()).toBeDisabled();

    fireEvent.click(back());
    await waitFor(() => expect(currentPage()).toBe('app-home'));
    fireEvent.click(screen.getByRole('link', { name: 'Actions' }));
    await waitFor(() => expect(currentPage()).toBe('app-tasks'), PAGE_LOAD);
    expect(forward()).toBeDisabled();
  });
});

describe('help', () => {
  it('opens its card, runs a chosen entry and closes; a press outside also closes it', async () => {
    const { SUPPORT_LINKS } = await import('../../lib/support-links');
    const open = vi.spyOn(window, 'open').mockImplementation(() => null);
    await openApp();
    fireEvent.click(button('Help'));
    expect(screen.getAllByRole('menuitem').map((item) => item.textContent)).toEqual([
      'FAQs',
      'Get Support',
      'Join Tolvek Community',
      'Slack Community',
      'Got ideas? Share with us',
    ]);
    fireEvent.click(screen.getByRole('menuitem', { name: 'FAQs' }));
    expect(open).toHaveBeenCalledWith(SUPPORT_LINKS.helpGuide, '_blank', 'noopener,noreferrer');
    await waitFor(() => expect(screen.queryByRole('menu')).toBeNull());

    fireEvent.click(button('Help'));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Get Support' }));
    expect(open).toHaveBeenLastCalledWith(
      `mailto:${SUPPORT_LINKS.supportEmail}`,
      '_blank',
      'noopener,noreferrer',
    );

    fireEvent.click(button('Help'));
    expect(screen.getByRole('menu')).toBeInTheDocument();
    fireEvent.mouseDown(document.body);
    await waitFor(() => expect(screen.queryByRole('menu')).toBeNull());
  });
});
