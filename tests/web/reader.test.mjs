// The web reader in a real browser, command by command, against the native
// reader in a terminal: the same keys must give the same screen.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  Terminal, build, expectSameScreen, launch, openBook, outputDir, readScreen, removeDir, screenFonts, screenText,
  tempDir, typeCharacters, waitForScreen, waitForText, waitForTextGone, webPage,
} from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// The guide in the page and in a terminal of the page's height.
async function guide(options = {}) {
  const page = await openBook(browser, webPage, options.viewport);
  const rows = (await readScreen(page)).length;
  const terminal = new Terminal(rows, options);
  await terminal.waitFor('Choose a chapter and press Enter');
  return { page, terminal, rows };
}

async function both({ page, terminal }, pageKeys, terminalKeys) {
  for (const key of pageKeys) await page.keyboard.press(key);
  terminal.send(...terminalKeys);
}

const kStatusColours = { fg: 0, bg: 7, blink: false };

test('the first screen, the first page with its bars and PgDn look as in the terminal', async t => {
  const session = await guide();
  t.after(() => session.terminal.close());
  const { page, terminal, rows } = session;
  assert.ok(rows >= 25);
  await expectSameScreen(page, terminal);
  mkdirSync(outputDir, { recursive: true });
  await page.screenshot({ path: join(outputDir, 'first-screen.png') });

  await both(session, ['Enter'], ['Enter']);
  await waitForText(page, 'Quire is a reader for');
  await expectSameScreen(page, terminal);
  await page.screenshot({ path: join(outputDir, 'first-page.png') });
  const screen = await readScreen(page);
  assert.deepEqual(screen[0].cells[0], kStatusColours, 'top bar');
  assert.deepEqual(screen[rows - 1].cells[79], kStatusColours, 'bottom bar');
  // The 16 colours are the PC's own: light grey is AAAAAA.
  const grey = await page.evaluate(() => getComputedStyle(document.querySelector('#screen .row span')).backgroundColor);
  assert.equal(grey, 'rgb(170, 170, 170)');

  await both(session, ['PageDown'], ['PageDown']);
  await expectSameScreen(page, terminal);
  assert.deepEqual(page.errors, []);
});

test('the chapter menu jumps to a chapter by its typed letter; the information window opens', async t => {
  const session = await guide();
  t.after(() => session.terminal.close());
  const { page, terminal } = session;
  await both(session, ['Enter'], ['Enter']);
  await waitForText(page, 'Quire is a reader for');
  await both(session, ['m'], ['m']);
  await waitForText(page, 'Choose a chapter and press Enter');
  await both(session, ['f', 'Enter'], ['f', 'Enter']);
  await waitForTextGone(page, 'Choose a chapter and press Enter');
  await expectSameScreen(page, terminal);

  await both(session, ['i'], ['i']);
  await waitForText(page, 'A reader for one book, and the book it carries.');
  await expectSameScreen(page, terminal);
  await both(session, ['Escape'], ['Escape']);
  await waitForTextGone(page, 'A reader for one book, and the book it carries.');
  await expectSameScreen(page, terminal);
});

test('F finds a word and shows it highlighted; Alt-C changes the colours', async t => {
  const session = await guide();
  t.after(() => session.terminal.close());
  const { page, terminal } = session;
  await both(session, ['Enter', 'f'], ['Enter', 'f']);
  await waitForText(page, 'Text Search - ');
  await page.keyboard.type('printer');
  terminal.type('printer');
  await both(session, ['Enter'], ['Enter']);
  await waitForText(page, 'Search: G)lobal, L)ocal');
  await both(session, ['g'], ['g']);
  await waitForTextGone(page, 'Search: G)lobal, L)ocal');
  await expectSameScreen(page, terminal);
  const screen = await readScreen(page);
  const found = screen.flatMap((row, r) => row.cells.map((cell, c) => ({ cell, r, c })))
    .filter(({ cell }) => cell.fg === 0 && cell.bg === 3);
  assert.ok(found.length > 0, 'no cell in the found colours');
  const { r, c } = found[0];
  assert.equal(screen[r].text.substr(c, 7).toLowerCase(), 'printer');

  await both(session, ['Alt+c'], ['M-c']);
  await page.waitForFunction(() => document.querySelector('#screen .row span').className.includes('b8'));
  await expectSameScreen(page, terminal);
  assert.deepEqual((await readScreen(page))[0].cells[0], { fg: 0, bg: 8, blink: false });
});

async function untilFile(path) {
  for (let i = 0; i < 600; ++i) {
    try {
      return readFileSync(path);
    } catch {
      await new Promise(resolve => setTimeout(resolve, 50));
    }
  }
  throw new Error('never written: ' + path);
}

test('T offers the file the terminal writes as a download, byte for byte; sending again asks first', async t => {
  const dir = tempDir();
  const session = await guide({ cwd: dir });
  t.after(() => { session.terminal.close(); removeDir(dir); });
  const { page, terminal } = session;
  await both(session, ['Enter'], ['Enter']);
  await waitForText(page, 'Quire is a reader for');
  await both(session, ['t', 'c'], ['t', 'c']);
  await waitForText(page, 'Filename to send to: ');
  await page.keyboard.type('page.txt');
  terminal.type('page.txt');
  const download = page.waitForEvent('download');
  await both(session, ['Enter'], ['Enter']);
  const file = await download;
  assert.equal(file.suggestedFilename(), 'page.txt');
  // Once the terminal shows the page again its file is complete.
  await expectSameScreen(page, terminal);
  const sent = readFileSync(await file.path());
  assert.ok(sent.length > 100);
  assert.ok(sent.equals(await untilFile(join(dir, 'page.txt'))), 'the download differs from the file');

  // The page's own files remember what was sent: N keeps it and offers nothing.
  let offered = false;
  page.on('download', () => { offered = true; });
  await both(session, ['t', 'c'], ['t', 'c']);
  await waitForText(page, 'Filename to send to: page.txt');
  await both(session, ['Enter'], ['Enter']);
  await waitForText(page, 'File already exists, Overwrite? (Y/N) Y');
  await expectSameScreen(page, terminal);
  await both(session, ['n'], ['n']);
  await waitForTextGone(page, 'File already exists');
  await expectSameScreen(page, terminal);
  assert.equal(offered, false);
});

// Names the page cannot make as files, and a file in folders, which
// downloads under its own name.
const kSentNames = [
  { name: 'dir/x.txt', download: 'x.txt' },
  { name: 'a/b/../c/y.txt', download: 'y.txt' },
  { name: '/dev/null', message: 'Cannot create /dev/null' },
  { name: '../../proc/self/fd/1', message: 'Cannot create ../../proc/self/fd/1' },
  { name: '/dev', message: 'Cannot create /dev' },
];

test('T sends into folders by the file\'s own name; devices and folders cannot be created', async t => {
  const page = await openBook(browser, webPage);
  t.after(() => page.context().close());
  await page.keyboard.press('Enter');
  await waitForText(page, 'Quire is a reader for');
  let downloads = [];
  page.on('download', download => downloads.push(download));
  for (const sent of kSentNames) {
    downloads = [];
    await page.keyboard.press('t');
    await page.keyboard.press('c');
    await waitForText(page, 'Filename to send to: ');
    await page.keyboard.type(sent.name);
    await page.keyboard.press('Enter');
    if (sent.download) {
      for (let i = 0; i < 600 && downloads.length === 0; i++) await new Promise(resolve => setTimeout(resolve, 50));
      assert.deepEqual(downloads.map(download => download.suggestedFilename()), [sent.download], sent.name);
      assert.ok(readFileSync(await downloads[0].path()).length > 100, sent.name);
    } else {
      await waitForText(page, sent.message + '.  Press Esc.');
      assert.ok(!(await screenText(page)).includes('Overwrite'), sent.name);
      await page.keyboard.press('Escape');
      await waitForTextGone(page, sent.message);
      assert.deepEqual(downloads, [], sent.name);
    }
  }
  assert.deepEqual(page.errors, []);
});

// P in both, with the first answers (Epson, this chapter, 66 lines, no
// pause): the page's printer stream must be the terminal's. Gives the
// printed pages the page hands to the print dialog.
async function printChapter(session, dir) {
  const { page, terminal } = session;
  await both(session, ['p'], ['p']);
  await waitForText(page, '<H>ewlett Packard laser compatible or <E>pson dot matrix compatible ? E');
  await both(session, ['Enter', 'c'], ['Enter', 'c']);
  await waitForText(page, 'Printing page length: 66');
  await both(session, ['Enter'], ['Enter']);
  await waitForText(page, 'Pause after each page');
  const download = page.waitForEvent('download');
  await both(session, ['n'], ['n']);
  const stream = readFileSync(await (await download).path());
  await expectSameScreen(page, terminal);
  assert.ok(stream.equals(readFileSync(join(dir, 'lpt1'))), 'the printer stream differs');
  return page.evaluate(() => Array.from(document.querySelectorAll('#printed-pages .printed-page'),
    section => ({ text: section.textContent, bold: Array.from(section.querySelectorAll('b'), b => b.textContent) })));
}

test('P opens the printed pages in the print dialog and offers the printer stream', async t => {
  const dir = tempDir();
  const session = await guide({ cwd: dir, env: { QUIRE_PRINTER: join(dir, 'lpt1') } });
  t.after(() => { session.terminal.close(); removeDir(dir); });
  const { page } = session;
  await page.evaluate(() => { window.printCalls = 0; window.print = () => { window.printCalls += 1; }; });
  await both(session, ['Enter'], ['Enter']);
  const pages = await printChapter(session, dir);
  assert.equal(await page.evaluate(() => window.printCalls), 1);
  assert.equal(pages.length, 1);
  assert.match(pages[0].text, /^ {72}1\.\n/);
  assert.ok(pages[0].bold.includes("Quire user's guide"), 'bold: ' + pages[0].bold);
});

test('a taller window gives more rows, taken up at the next wait for a command', async t => {
  const session = await guide();
  t.after(() => session.terminal.close());
  const { page, terminal, rows } = session;
  await both(session, ['Enter'], ['Enter']);
  await waitForText(page, 'Quire is a reader for');
  await page.setViewportSize({ width: 800, height: 800 });
  await page.waitForFunction(before => document.querySelectorAll('#screen .row').length > before, rows);
  const taller = (await readScreen(page)).length;
  terminal.tmux('resize-window', '-t', 'web', '-y', String(taller));
  await expectSameScreen(page, terminal);
  await both(session, ['PageDown'], ['PageDown']);
  await expectSameScreen(page, terminal);
});

// Window sizes from 320 by 240 to 2560 by 1600: the four corners, odd
// sizes beside them, those readers found the bottom bar cut off at, and a
// spread of others.
const kWindowSizes = [[320, 240], [320, 1600], [2560, 240], [2560, 1600], [321, 241], [2559, 1599], [321, 1599],
  [2559, 241], [1920, 969], [1536, 864], [1280, 720], [1366, 768], [1440, 900], [375, 667], [412, 915], [768, 1024],
  [1024, 600], [2560, 1080], [333, 1600], [801, 499], [1023, 767], [641, 481]];
for (let i = 1; i <= 25; ++i) kWindowSizes.push([320 + (i * 977) % 2241, 240 + (i * 613) % 1361]);

test('the whole grid fits every window, the bottom bar in full; browser zoom enlarges the text', async t => {
  const page = await openBook(browser, webPage);
  t.after(() => page.context().close());
  assert.doesNotMatch(await page.getAttribute('meta[name=viewport]', 'content'), /user-scalable\s*=\s*no|maximum-scale/);
  // The resize is handled by the next frame; the rows come at the reader's next draw.
  const settled = async (width, height) => {
    await page.waitForFunction(([w, h]) => innerWidth === w && innerHeight === h, [width, height]);
    await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await page.waitForFunction(() => document.querySelectorAll('#screen .row').length === quirePage.rows());
  };
  const cutOff = [];
  for (const [width, height] of kWindowSizes) {
    await page.setViewportSize({ width, height });
    await settled(width, height);
    const box = await page.evaluate(() => {
      const rows = document.querySelectorAll('#screen .row');
      const last = rows[rows.length - 1].getBoundingClientRect();
      return { rows: rows.length, bottom: last.bottom, right: last.right, left: rows[0].getBoundingClientRect().left };
    });
    if (box.bottom > height || box.right > width || box.left < 0) cutOff.push({ width, height, ...box });
  }
  assert.deepEqual(cutOff, []);

  // Zoomed to 200%, the window holds half the pixels at twice the ratio.
  await page.setViewportSize({ width: 800, height: 500 });
  await settled(800, 500);
  const shownSize = () => page.evaluate(() => parseFloat(getComputedStyle(document.getElementById('screen')).fontSize) *
    devicePixelRatio);
  const unzoomed = await shownSize();
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setDeviceMetricsOverride', { width: 400, height: 250, deviceScaleFactor: 2, mobile: false });
  await page.waitForFunction(() => devicePixelRatio === 2);
  await settled(400, 250);
  assert.ok(await shownSize() > 1.8 * unzoomed, `${await shownSize()} device pixels against ${unzoomed}`);
  assert.ok(await page.evaluate(() => document.documentElement.scrollHeight > innerHeight), 'the zoomed page scrolls');
  await cdp.detach();
  assert.deepEqual(page.errors, []);
});

test('the page takes the keys the reader uses and leaves the rest to the browser', async t => {
  const page = await openBook(browser, webPage);
  t.after(() => page.context().close());
  await page.keyboard.press('Enter');
  await waitForText(page, 'Quire is a reader for');
  // Whether the page cancelled a keydown (key, code, modifiers).
  const cancelled = ([key, code, modifiers = {}]) => page.evaluate(([key, code, modifiers]) => {
    const event = new KeyboardEvent('keydown', { key, code, ...modifiers, bubbles: true, cancelable: true });
    dispatchEvent(event);
    return event.defaultPrevented;
  }, [key, code, modifiers]);
  const browsers = [['F5', 'F5'], ['F6', 'F6'], ['F10', 'F10'], ['F3', 'F3'], ['F7', 'F7'],
    ['F5', 'F5', { ctrlKey: true }], ['F5', 'F5', { shiftKey: true }], ['F10', 'F10', { shiftKey: true }],
    ['d', 'KeyD', { altKey: true }], ['f', 'KeyF', { altKey: true }], ['e', 'KeyE', { altKey: true }],
    ['l', 'KeyL', { ctrlKey: true }]];
  for (const key of browsers) assert.equal(await cancelled(key), false, JSON.stringify(key));
  const readers = [['PageDown', 'PageDown'], ['Tab', 'Tab'], ['Tab', 'Tab', { shiftKey: true }], ['m', 'KeyM'],
    ['F3', 'F3', { shiftKey: true }], ['F10', 'F10', { altKey: true }], ['c', 'KeyC', { altKey: true }],
    ['F1', 'F1']];
  for (const key of readers) assert.equal(await cancelled(key), true, JSON.stringify(key));
  assert.deepEqual(page.errors, []);
});

test('the page is a main landmark named by the book, says the bottom row after each command, and keeps its colours', async t => {
  const dir = tempDir();
  const book = bindBook(dir, kNumberedBook);
  const page = await openBook(browser, book.html);
  t.after(async () => { await page.context().close(); removeDir(dir); });
  assert.equal(await page.getAttribute('#screen', 'role'), null);
  assert.equal(await page.evaluate(() => document.getElementById('screen').tagName), 'MAIN');
  assert.equal(await page.textContent('h1'), 'Numbered Web Book');
  const said = () => page.textContent('[aria-live=polite]');
  await page.waitForFunction(() => document.querySelector('[aria-live=polite]').textContent !== '');
  const first = await said();
  const bottom = async () => (await screenText(page)).split('\n').pop().replace(/\s+/g, ' ').trim();
  assert.equal(first, await bottom());
  await page.keyboard.press('PageDown');
  await page.waitForFunction(before => document.querySelector('[aria-live=polite]').textContent !== before, first);
  assert.equal(await said(), await bottom());
  await page.keyboard.press('g');
  await page.waitForFunction(() => document.querySelector('[aria-live=polite]').textContent.includes('Go to line or %'));

  // Forced colours keep the bars and the cursor; reduced motion stops the blinking.
  await page.emulateMedia({ forcedColors: 'active', reducedMotion: 'reduce' });
  const looks = await page.evaluate(() => {
    const cursor = getComputedStyle(document.getElementById('cursor'));
    return { bar: getComputedStyle(document.querySelector('#screen .row span')).backgroundColor,
      cursor: cursor.backgroundColor, animation: cursor.animationName };
  });
  assert.deepEqual(looks, { bar: 'rgb(170, 170, 170)', cursor: 'rgb(170, 170, 170)', animation: 'none' });
  await page.emulateMedia({ forcedColors: 'none', reducedMotion: 'no-preference' });
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('cursor')).animationName),
    'quire-cursor');
  assert.deepEqual(page.errors, []);
});

test('Q and Ctrl-C close the book with a way to open it again', async t => {
  const page = await openBook(browser, webPage);
  t.after(() => page.context().close());
  await page.keyboard.press('Enter');
  await waitForText(page, 'Quire is a reader for');
  // A page on, so that there is a place to keep.
  await page.keyboard.press('PageDown');
  await waitForTextGone(page, 'Quire is a reader for');
  const left = await screenText(page);
  await page.keyboard.press('q');
  await page.waitForSelector('#closed:not([hidden])');
  assert.match(await page.textContent('#closed'), /The book is closed\./);
  // Opened again, the book shows the page it was closed on.
  await page.click('#closed button');
  await waitForScreen(page, left);
  await page.keyboard.press('Control+c');
  await page.waitForSelector('#closed:not([hidden])');
  assert.match(await page.textContent('#closed .output'), /\^C/);
  assert.deepEqual(page.errors, []);
});

test('the page keeps the place in its local storage under the book\'s identity; reopening resumes', async t => {
  const page = await openBook(browser, webPage);
  t.after(() => page.context().close());
  await page.keyboard.press('Enter');
  await waitForText(page, 'Quire is a reader for');
  for (let i = 0; i < 3; i++) await page.keyboard.press('PageDown');
  const left = await screenText(page);
  await page.keyboard.press('q');
  await page.waitForSelector('#closed:not([hidden])');
  const stored = await page.evaluate(() => Object.keys(localStorage).map(key => [key, localStorage.getItem(key)]));
  assert.equal(stored.length, 1);
  const [key, record] = stored[0];
  assert.match(key, /^quire-record-[0-9a-f]{16}$/);
  const topLine = Number(/^TopLine (\d+)$/m.exec(record)?.[1]);
  assert.ok(topLine > 1, record);

  // Opened again, by the closing screen's button and by reloading the page,
  // the page shows as it was left, at once, without the chapter menu.
  const resumed = async () => {
    for (let tries = 0; tries < 300 && (await screenText(page)) !== left; tries++) await page.waitForTimeout(100);
    assert.equal(await screenText(page), left);
  };
  await page.click('#closed button');
  await resumed();
  await page.reload();
  await resumed();

  // A damaged record is passed over: the book opens at its start.
  await page.evaluate(([k]) => localStorage.setItem(k, 'not a record'), [key]);
  await page.reload();
  await waitForText(page, 'Choose a chapter and press Enter');
  await page.keyboard.press('Escape');
  await waitForTextGone(page, 'Choose a chapter and press Enter');
  assert.notEqual(await screenText(page), left);
  assert.deepEqual(page.errors, []);
});

// The record the page keeps for the book, as stored, and its values.
async function storedRecord(page) {
  const text = await page.evaluate(() => {
    const key = Object.keys(localStorage).find(k => k.startsWith('quire-record-'));
    return key ? localStorage.getItem(key) : null;
  });
  return {
    text,
    topLine: Number(/^TopLine (\d+)$/m.exec(text ?? '')?.[1] ?? 0),
    bookmarks: Array.from((text ?? '').matchAll(/^Bookmark (\d+)$/gm), match => Number(match[1])),
  };
}

async function untilRecord(page, wanted) {
  for (let i = 0; i < 600; ++i) {
    const record = await storedRecord(page);
    if (wanted(record)) return record;
    await new Promise(resolve => setTimeout(resolve, 50));
  }
  throw new Error('the record never came: ' + (await storedRecord(page)).text);
}

test('the place is kept as the reader moves, a few times for a held key; a reload resumes it', async t => {
  const counted = () => {
    const set = Storage.prototype.setItem;
    window.recordWrites = 0;
    Storage.prototype.setItem = function (key, value) {
      window.recordWrites += 1;
      return set.call(this, key, value);
    };
  };
  const page = await openBook(browser, webPage, { init: counted });
  t.after(() => page.context().close());
  await page.keyboard.press('Enter');
  await waitForText(page, 'Quire is a reader for');
  const start = Date.now();
  const presses = 30;
  for (let i = 0; i < presses; i++) await page.keyboard.press('ArrowDown');
  const held = Date.now() - start;
  const left = await screenText(page);
  // Kept without a quit.
  await untilRecord(page, record => record.topLine > 1);
  const writes = await page.evaluate(() => window.recordWrites);
  assert.ok(writes >= 1 && writes <= 2 + held / 500, `${writes} writes for ${presses} lines in ${held} ms`);

  // A kept place opens on its page, not on the chapter menu.
  const resumed = async expected => {
    await waitForScreen(page, expected);
  };
  await page.reload();
  await resumed(left);
  // Leaving the page at once after a move keeps the move too.
  const before = await page.evaluate(() => document.getElementById('screen').textContent);
  await page.keyboard.press('PageDown');
  await page.waitForFunction(shown => document.getElementById('screen').textContent !== shown, before);
  const moved = await screenText(page);
  await page.reload();
  await resumed(moved);
  assert.deepEqual(page.errors, []);
});

const kRefusedMessage = '  This browser does not let the page keep your place.  ';
const kRefusingStorages = [
  {
    name: 'refused', init: () => Object.defineProperty(window, 'localStorage', {
      get() {
        window.storageTries = (window.storageTries || 0) + 1;
        throw new DOMException('The storage is disabled', 'SecurityError');
      },
    }),
  },
  {
    name: 'full', init: () => {
      Storage.prototype.setItem = () => {
        window.storageTries = (window.storageTries || 0) + 1;
        throw new DOMException('The quota has been exceeded', 'QuotaExceededError');
      };
    },
  },
];

for (const storage of kRefusingStorages) {
  test(`a storage ${storage.name} for the record is said once on the bottom row, and never on closing`, async t => {
    const page = await openBook(browser, webPage, { init: storage.init });
    t.after(() => page.context().close());
    await page.keyboard.press('Enter');
    await waitForText(page, 'Quire is a reader for');
    await page.keyboard.press('PageDown');
    await waitForText(page, kRefusedMessage);
    const screen = await readScreen(page);
    const bottom = screen[screen.length - 1];
    assert.ok(bottom.text.startsWith(kRefusedMessage), bottom.text);
    // In the reader's message colours, white on blue for the guide's scheme.
    assert.deepEqual(bottom.cells[2], { fg: 15, bg: 1, blink: false });
    await page.keyboard.press('PageDown');
    await waitForTextGone(page, kRefusedMessage);
    // Tried again as the reader moves, and not said again.
    const tries = await page.evaluate(() => window.storageTries);
    await page.keyboard.press('PageDown');
    await page.waitForFunction(before => window.storageTries > before, tries);
    assert.ok(!(await screenText(page)).includes(kRefusedMessage.trim()));
    await page.keyboard.press('q');
    await page.waitForSelector('#closed:not([hidden])');
    assert.doesNotMatch(await page.textContent('#closed'), /storage|place/i);
    await page.click('#closed button');
    await waitForText(page, 'Choose a chapter and press Enter');
    assert.deepEqual(page.errors, []);
  });
}

test('two tabs of one book keep both tabs\' bookmarks and the place of the last to move', async t => {
  const a = await openBook(browser, webPage);
  t.after(() => a.context().close());
  const b = await a.context().newPage();
  b.errors = [];
  b.on('pageerror', error => b.errors.push(error.message));
  await b.goto('file://' + webPage);
  const mark = async (page, line) => {
    await page.keyboard.press('Escape');
    await waitForTextGone(page, 'Choose a chapter and press Enter');
    await page.keyboard.press('g');
    await waitForText(page, 'Go to line or %: ');
    await page.keyboard.type(String(line));
    await page.keyboard.press('Enter');
    await waitForTextGone(page, 'Go to line or %: ');
    await page.keyboard.press('b');
    await waitForText(page, 'Ins or A: add this page');
    await page.keyboard.press('a');
    await page.keyboard.press('Escape');
    await waitForTextGone(page, 'Ins or A: add this page');
  };
  await waitForText(b, 'Choose a chapter and press Enter');
  await mark(a, 57);
  const first = await untilRecord(a, record => record.bookmarks.length === 1);
  await mark(b, 225);
  const both = await untilRecord(a, record => record.bookmarks.length === 2);
  assert.ok(both.bookmarks.includes(first.bookmarks[0]), both.text);
  assert.equal(both.topLine, both.bookmarks.find(line => line !== first.bookmarks[0]), both.text);
  for (const page of [a, b]) {
    await page.keyboard.press('q');
    await page.waitForSelector('#closed:not([hidden])');
  }
  const closed = await storedRecord(a);
  assert.deepEqual(closed.bookmarks, both.bookmarks, closed.text);
  assert.equal(closed.topLine, both.topLine, closed.text);
  assert.deepEqual([...a.errors, ...b.errors], []);
});

// A book of its own, bound as a web book and as a program.
function bindBook(dir, source) {
  const text = join(dir, 'book.txt');
  writeFileSync(text, source);
  for (const args of [['--web', '-o', join(dir, 'book.html')], ['-o', join(dir, 'book')]]) {
    const bound = spawnSync(join(build, 'quire-bind'), [text, ...args], { encoding: 'utf8' });
    assert.equal(bound.status, 0, bound.stderr);
  }
  return { html: join(dir, 'book.html'), program: join(dir, 'book') };
}

const kNumberedBook = '@title Numbered Web Book\n@info A book of numbered lines\n@pre\n' +
  Array.from({ length: 200 }, (_, i) => `Line ${i + 1} \u2500\u2502\u263a\u00e9`).join('\n') + '\n@end\n';

test('quire-bind --web makes a page that shows its book as the bound program does; touch pages it', async t => {
  const dir = tempDir();
  const book = bindBook(dir, kNumberedBook);
  const page = await openBook(browser, book.html, { width: 800, height: 500, hasTouch: true });
  const rows = (await readScreen(page)).length;
  const terminal = new Terminal(rows, { program: book.program });
  t.after(async () => { terminal.close(); await page.context().close(); removeDir(dir); });
  await terminal.waitFor('Numbered Web Book');
  await expectSameScreen(page, terminal);
  assert.equal(await page.title(), 'Numbered Web Book');

  // A swipe up is PgDn, a tap on the top bar opens the information window
  // of a book without chapters.
  const cdp = await page.context().newCDPSession(page);
  const touch = async (type, x, y) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
  await touch('touchStart', 400, 400);
  await touch('touchMove', 400, 250);
  await touch('touchEnd');
  terminal.send('PageDown');
  await waitForTextGone(page, 'Line 1 ');
  await expectSameScreen(page, terminal);
  await touch('touchStart', 400, 5);
  await touch('touchEnd');
  terminal.send('i');
  await waitForText(page, 'A book of numbered lines');
  await expectSameScreen(page, terminal);
});

// Books in other code pages: the sample book of Central Europe (852) and
// two made here, Russian (866) and Greek (737), each chosen by quire-bind
// for its letters. Each shows its first text (the chapter menu, or the
// top bar), opens with the keys given, then shows its lines.
const kCodePageBooks = [
  {
    codePage: 852, source: readFileSync(new URL('../../books/diller.txt', import.meta.url), 'utf8'),
    title: 'Języki Europy', first: 'Slovenčina', open: ['Enter'],
    shown: ['Zażółć gęślą jaźń. Pchnąć w tę łódź jeża lub ośm skrzyń fig.', 'W Łodzi pada deszcz'],
    search: 'łodzi', found: 'Łodzi',
  },
  {
    codePage: 866, source: '@title Зимняя книга\n@info Короткая книга о зиме.\n' +
      'Ёжик шёл по тропинке к замёрзшей реке.\n\nВ Москве идёт снег, а в Сочи светит солнце.\n',
    title: 'Зимняя книга', first: 'Зимняя книга', open: [],
    shown: ['Ёжик шёл по тропинке к замёрзшей реке.', 'В Москве идёт снег'],
    search: 'москве', found: 'Москве',
  },
  {
    codePage: 737, source: '@title Μικρό βιβλίο\n@info Ένα μικρό βιβλίο για τον ήλιο.\n' +
      'Ο γάτος κοιμάται στον ζεστό ήλιο.\n\nΣτην Αθήνα βρέχει, ενώ στην Κρήτη λάμπει ο ουρανός.\n',
    title: 'Μικρό βιβλίο', first: 'Μικρό βιβλίο', open: [],
    shown: ['Ο γάτος κοιμάται στον ζεστό ήλιο.', 'Στην Αθήνα βρέχει'],
    search: 'αθήνα', found: 'Αθήνα',
  },
];

for (const book of kCodePageBooks) {
  test(`a web book in code page ${book.codePage} shows its letters in its own font; a typed letter finds its word`,
    async t => {
      const dir = tempDir();
      const bound = bindBook(dir, book.source);
      const check = spawnSync(join(build, 'quire-bind'), [join(dir, 'book.txt'), '--check'], { encoding: 'utf8' });
      assert.match(check.stdout, new RegExp(`code page ${book.codePage} `));
      const page = await openBook(browser, bound.html);
      const terminal = new Terminal((await readScreen(page)).length, { program: bound.program });
      t.after(async () => { terminal.close(); await page.context().close(); removeDir(dir); });
      await terminal.waitFor(book.first);
      await expectSameScreen(page, terminal);
      assert.equal(await page.title(), book.title);

      await both({ page, terminal }, book.open, book.open);
      await waitForText(page, book.shown[0]);
      await expectSameScreen(page, terminal);
      const text = await screenText(page);
      for (const line of book.shown) assert.ok(text.includes(line), line + '\n' + text);
      // Every glyph comes from the page's font, none from the system's.
      const fonts = await screenFonts(page);
      assert.deepEqual(fonts.filter(font => !font.isCustomFont), [], 'drawn in a system font');
      assert.ok(fonts.length > 0);

      // The search field takes the book's letters, and ignores their case.
      await both({ page, terminal }, ['f'], ['f']);
      await waitForText(page, 'Text Search - ');
      await typeCharacters(page, book.search);
      terminal.type(book.search);
      await waitForText(page, 'Text Search - ' + book.search);
      await both({ page, terminal }, ['Enter'], ['Enter']);
      await waitForText(page, 'Search: G)lobal, L)ocal');
      await both({ page, terminal }, ['g'], ['g']);
      await waitForTextGone(page, 'Search: G)lobal, L)ocal');
      await expectSameScreen(page, terminal);
      const screen = await readScreen(page);
      const found = screen.flatMap((row, r) => Array.from(row.text, (character, c) => ({ character, r, c })))
        .filter(({ r, c }) => screen[r].cells[c].fg === 0 && screen[r].cells[c].bg === 3);
      assert.equal(found.map(({ character }) => character).join(''), book.found);
      assert.deepEqual(page.errors, []);
    });
}

test('P prints a code-page 852 book in its own letters', async t => {
  const dir = tempDir();
  const bound = bindBook(dir, kCodePageBooks[0].source);
  const page = await openBook(browser, bound.html);
  const terminal = new Terminal((await readScreen(page)).length,
    { program: bound.program, cwd: dir, env: { QUIRE_PRINTER: join(dir, 'lpt1') } });
  t.after(async () => { terminal.close(); await page.context().close(); removeDir(dir); });
  const session = { page, terminal };
  await page.evaluate(() => { window.print = () => {}; });
  await terminal.waitFor('Slovenčina');
  await both(session, ['Enter'], ['Enter']);
  const pages = await printChapter(session, dir);
  assert.equal(pages.length, 1);
  assert.match(pages[0].text, /^ {72}1\.\n/);
  assert.ok(pages[0].text.includes('Zażółć gęślą jaźń. Pchnąć w tę łódź jeża lub ośm skrzyń fig.'), pages[0].text);
});
