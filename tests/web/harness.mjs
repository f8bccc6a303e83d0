// The web reader's whole-program tests: the page in the system's Chromium,
// headless, driven by playwright-core (no browser of its own is
// downloaded), and the native reader in tmux as the reference the page
// must match cell for cell.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

export const build = process.env.QUIRE_BUILD;
export const webPage = process.env.QUIRE_WEB_PAGE;
export const outputDir = process.env.QUIRE_WEB_TEST_OUTPUT;
const timeout = 30000;

export function tempDir() {
  return mkdtempSync(join(process.env.TMPDIR || tmpdir(), 'quire-web-'));
}

export async function launch() {
  return chromium.launch({
    executablePath: process.env.QUIRE_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox'],
  });
}

// A page of the browser showing the HTML file; resolves once the reader
// has drawn its first screen.
export async function openBook(browser, file, { width = 800, height = 500, hasTouch = false, isMobile = false, init } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, hasTouch, isMobile, acceptDownloads: true });
  // A script run in the page before its own, to change what the browser offers.
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', error => errors.push(error.message));
  page.errors = errors;
  await page.goto('file://' + file);
  await page.waitForFunction(() => document.querySelectorAll('#screen .row').length >= 25, null, { timeout });
  return page;
}

// The screen as the page shows it: each row's text, and each cell's
// foreground, background and blink, read from the DOM.
export async function readScreen(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#screen .row'), row => {
    const cells = [];
    for (const span of row.children) {
      const fg = Number(/\bf(\d+)/.exec(span.className)[1]);
      const bg = Number(/\bb(\d+)/.exec(span.className)[1]);
      const blink = /\bk\b/.test(span.className);
      for (const _ of span.textContent) cells.push({ fg, bg, blink });
    }
    return { text: row.textContent, cells };
  }));
}

export async function screenText(page) {
  return (await readScreen(page)).map(row => row.text.replace(/[\s\u00a0]+$/, '')).join('\n');
}

export async function waitForText(page, text) {
  await page.waitForFunction(wanted => document.getElementById('screen').textContent.includes(wanted),
    text, { timeout });
}

// Waits until the screen's rows read as screenText gives them.
export async function waitForScreen(page, expected) {
  await page.waitForFunction(wanted => Array.from(document.querySelectorAll('#screen .row'),
    row => row.textContent.replace(/[\s\u00a0]+$/, '')).join('\n') === wanted, expected, { timeout });
}

export async function waitForTextGone(page, text) {
  await page.waitForFunction(wanted => !document.getElementById('screen').textContent.includes(wanted),
    text, { timeout });
}

// Types the text key by key as a keyboard whose layout has each character
// on a key of its own: keydown events whose key is the character, which
// the page's keyboard.type does not send for characters beyond US keys.
export async function typeCharacters(page, text) {
  const cdp = await page.context().newCDPSession(page);
  for (const character of text) {
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: character, text: character });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: character });
  }
  await cdp.detach();
}

// The fonts the browser draws the screen's text in: their names, and
// whether each is one of the page's own (its embedded font) or a system
// font the browser fell back to for glyphs the page's font lacks.
export async function screenFonts(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('DOM.enable');
  await cdp.send('CSS.enable');
  const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
  const { nodeIds } = await cdp.send('DOM.querySelectorAll', { nodeId: root.nodeId, selector: '#screen .row span' });
  const fonts = [];
  for (const nodeId of nodeIds) {
    for (const { familyName, isCustomFont } of (await cdp.send('CSS.getPlatformFontsForNode', { nodeId })).fonts) {
      if (!fonts.some(font => font.familyName === familyName && font.isCustomFont === isCustomFont)) {
        fonts.push({ familyName, isCustomFont });
      }
    }
  }
  await cdp.detach();
  return fonts;
}

// Waits until the screen holds what the terminal shows.
export async function expectSameScreen(page, terminal) {
  const wanted = await terminal.settledScreen();
  try {
    await page.waitForFunction(expected => Array.from(document.querySelectorAll('#screen .row'),
      row => row.textContent.replace(/[\s\u00a0]+$/, '')).join('\n') === expected, wanted, { timeout });
  } catch (e) {
    throw new Error('the page differs from the terminal\n--- terminal ---\n' + wanted +
      '\n--- page ---\n' + await screenText(page));
  }
}

// The native reader in a tmux server of its own, at 80 columns.
export class Terminal {
  constructor(rows, { cwd, env = {}, program = join(build, 'quire') } = {}) {
    this.socket = 'quire-web-' + process.pid + '-' + Math.floor(Math.random() * 1e9);
    this.dir = tempDir();
    writeFileSync(join(this.dir, 'tmux.conf'), 'set -g default-terminal xterm-256color\n' +
      'set -g status off\nset -g remain-on-exit on\nset -sg escape-time 0\n');
    const settings = Object.entries({ LANG: 'C.UTF-8', LC_ALL: 'C.UTF-8', QUIRE_STATE: 'off', ...env })
      .map(([name, value]) => `${name}='${value}'`).join(' ');
    this.tmux('-u', '-f', join(this.dir, 'tmux.conf'), 'new-session', '-d', '-s', 'web', '-x', '80',
      '-y', String(rows), '-c', cwd || this.dir, `env ${settings} '${program}'`);
  }
  tmux(...args) {
    const result = spawnSync('tmux', ['-L', this.socket, ...args], { encoding: 'utf8' });
    if (result.status !== 0) throw new Error('tmux ' + args.join(' ') + ': ' + result.stderr);
    return result.stdout;
  }
  send(...keys) { this.tmux('send-keys', '-t', 'web', ...keys); }
  type(text) { this.tmux('send-keys', '-t', 'web', '-l', text); }
  // The screen as the terminal shows it: line-drawing cells, which tmux
  // captures as the set's letters between SO and SI, read back as the
  // lines they show, as the whole-program tests read them.
  screen() {
    const escaped = this.tmux('capture-pane', '-p', '-e', '-t', 'web')
      .replace(/\x1b/g, '\\e').replace(/\x0e/g, '\\N').replace(/\x0f/g, '\\O');
    const cells = spawnSync(join(build, 'quire-e2e-cells'), ['--text'], { input: escaped, encoding: 'utf8' });
    if (cells.status !== 0) throw new Error('quire-e2e-cells: ' + cells.stderr);
    return cells.stdout.replace(/\n$/, '').split('\n').map(line => line.replace(/\s+$/, '')).join('\n');
  }
  // Every key sent has been read and the reader waits for more.
  keysRead() {
    const tty = this.tmux('display-message', '-p', '-t', 'web', '#{pane_tty}').trim();
    return spawnSync(join(build, 'quire-e2e-keys-read'), [tty]).status === 0;
  }
  // The screen once the keys sent have been read and answered; a busy
  // machine may take its time over both.
  async settledScreen() {
    const end = Date.now() + timeout;
    for (;;) {
      const before = this.screen();
      if (this.keysRead()) {
        await new Promise(resolve => setTimeout(resolve, 50));
        if (this.keysRead() && this.screen() === before) return before;
      }
      if (Date.now() > end) throw new Error('the terminal never read its keys\n' + this.screen());
      await new Promise(resolve => setTimeout(resolve, 50));
    }
  }
  async waitFor(text) {
    const end = Date.now() + timeout;
    while (!this.screen().includes(text)) {
      if (Date.now() > end) throw new Error('the terminal never showed ' + text + '\n' + this.screen());
      await new Promise(resolve => setTimeout(resolve, 50));
    }
  }
  close() {
    spawnSync('tmux', ['-L', this.socket, 'kill-server']);
    removeDir(this.dir);
  }
}

// A finger on the page: swipes as touch events from one point to another,
// and taps. A tap's two events are sent together: a touch the browser sees
// held past its long-press time (a busy machine's gap between two sends)
// is no click.
export async function touchScreen(page) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
  const tap = (x, y) => Promise.all([touch('touchStart', x, y), touch('touchEnd')]);
  return {
    async swipe(from, to) {
      await touch('touchStart', from.x, from.y);
      await touch('touchMove', (from.x + to.x) / 2, (from.y + to.y) / 2);
      await touch('touchMove', to.x, to.y);
      await touch('touchEnd');
    },
    tap,
    // A tap in the middle of the element the selector names.
    async press(selector) {
      const element = page.locator(selector);
      await element.scrollIntoViewIfNeeded();
      const box = await element.boundingBox();
      await tap(box.x + box.width / 2, box.y + box.height / 2);
    },
  };
}

// The middle of the first cell of the screen that shows text, in the
// page's pixels.
export async function placeOfText(page, text) {
  return page.evaluate(wanted => {
    const rows = Array.from(document.querySelectorAll('#screen .row'));
    const r = rows.findIndex(row => row.textContent.includes(wanted));
    if (r < 0) return null;
    const box = rows[r].getBoundingClientRect();
    const width = box.width / 80;
    return { x: box.left + (rows[r].textContent.indexOf(wanted) + 0.5) * width, y: box.top + box.height / 2 };
  }, text);
}

export function removeDir(dir) { rmSync(dir, { recursive: true, force: true }); }
