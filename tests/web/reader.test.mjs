// The web reader in a real browser, command by command, against the native
// reader in a terminal: the same keys must give the same screen.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  Terminal, build, expectSameScreen, launch, openBook, outputDir, readScreen, removeDir, screenFonts, screenText,
  tempDir, typeCharacters, waitForText, waitForTextGone, webPage,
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

test('Q and Ctrl-C close the book with a way to open it again', async t => {
  const page = await openBook(browser, webPage);
  t.after(() => page.context().close());
  await page.keyboard.press('Enter');
  await waitForText(page, 'Quire is a reader for');
  await page.keyboard.press('q');
  await page.waitForSelector('#closed:not([hidden])');
  assert.match(await page.textContent('#closed'), /The book is closed\./);
  // Opened again, the book shows the page it was closed on.
  await page.click('#closed button');
  await waitForText(page, 'Quire is a reader for');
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

test('a storage the browser refuses is passed over in silence', async t => {
  const refused = () => Object.defineProperty(window, 'localStorage', {
    get() { throw new DOMException('The storage is disabled', 'SecurityError'); },
  });
  const page = await openBook(browser, webPage, { init: refused });
  t.after(() => page.context().close());
  await page.keyboard.press('Enter');
  await waitForText(page, 'Quire is a reader for');
  await page.keyboard.press('PageDown');
  await page.keyboard.press('q');
  await page.waitForSelector('#closed:not([hidden])');
  assert.doesNotMatch(await page.textContent('#closed'), /storage/i);
  await page.click('#closed button');
  await waitForText(page, 'Choose a chapter and press Enter');
  assert.deepEqual(page.errors, []);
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
