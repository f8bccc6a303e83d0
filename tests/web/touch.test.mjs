// The web reader on a phone: a touch screen of 390 by 844 pixels, its
// toolbar, taps, swipes and on-screen keyboard, against the native reader
// given the keys each gesture stands for.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  Terminal, expectSameScreen, launch, openBook, placeOfText, readScreen, touchScreen, waitForText, waitForTextGone,
  webPage,
} from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const kPhone = { width: 390, height: 844, hasTouch: true, isMobile: true };

// The middle of a cell (1-based row and column) in the page's pixels.
async function cellPlace(page, row, column) {
  return page.evaluate(([r, c]) => {
    const box = document.querySelectorAll('#screen .row')[r - 1].getBoundingClientRect();
    return { x: box.left + (c - 0.5) * box.width / 80, y: box.top + box.height / 2 };
  }, [row, column]);
}

async function phoneGuide() {
  const page = await openBook(browser, webPage, kPhone);
  const terminal = new Terminal((await readScreen(page)).length);
  await terminal.waitFor('Choose a chapter and press Enter');
  return { page, terminal, finger: await touchScreen(page) };
}

test('a phone shows the text at 12 px or more with a toolbar; a tap chooses the chapter tapped', async t => {
  const { page, terminal, finger } = await phoneGuide();
  t.after(async () => { terminal.close(); await page.context().close(); });
  assert.ok(await page.isVisible('#toolbar'));
  const fontSize = await page.evaluate(() => parseFloat(getComputedStyle(document.getElementById('screen')).fontSize));
  assert.ok(fontSize >= 12, `text of ${fontSize} px`);
  // The grid ends above the toolbar.
  const [screenBottom, toolbarTop] = await page.evaluate(() => [
    document.getElementById('screen').getBoundingClientRect().bottom,
    document.getElementById('toolbar').getBoundingClientRect().top]);
  assert.ok(screenBottom <= toolbarTop + 0.5, `${screenBottom} > ${toolbarTop}`);
  await expectSameScreen(page, terminal);

  // Welcome is highlighted; the tap on Colours opens Colours. A tap on the
  // frame chooses nothing.
  await finger.tap(5, 5);
  const colours = await placeOfText(page, 'Colours');
  await finger.tap(colours.x, colours.y);
  terminal.send('c', 'Enter');
  await waitForTextGone(page, 'Choose a chapter and press Enter');
  await expectSameScreen(page, terminal);

  // The toolbar's buttons are the reader's keys. Bookmarks of this page
  // and the first: the first is highlighted, and a tap on the other goes
  // there.
  const bookmarks = async () => {
    await finger.press('#toolbar button[data-key=b]');
    terminal.send('b');
    await waitForText(page, 'Ins or A: add this page');
  };
  await bookmarks();
  await page.keyboard.press('Insert');
  await page.keyboard.press('Escape');
  await page.keyboard.press('Home');
  // Esc alone, lest the terminal read it with Home's sequence as one key.
  terminal.send('IC', 'Escape');
  await terminal.settledScreen();
  terminal.send('Home');
  await bookmarks();
  await page.keyboard.press('Insert');
  terminal.send('IC');
  await expectSameScreen(page, terminal);
  const second = await cellPlace(page, 8, 40);
  await finger.tap(second.x, second.y);
  terminal.send('Down', 'Enter');
  await waitForTextGone(page, 'Ins or A: add this page');
  await expectSameScreen(page, terminal);
  assert.deepEqual(page.errors, []);
});

test('a sideways swipe moves the wide grid into view, then the text; a question brings up the keyboard', async t => {
  const { page, terminal, finger } = await phoneGuide();
  t.after(async () => { terminal.close(); await page.context().close(); });
  await page.keyboard.press('Enter');
  terminal.send('Enter');
  await waitForText(page, 'Quire is a reader for');

  const scrolled = () => page.evaluate(() => document.body.scrollLeft);
  assert.equal(await scrolled(), 0);
  await finger.swipe({ x: 350, y: 400 }, { x: 50, y: 400 });
  await page.waitForFunction(() => document.body.scrollLeft > 0);
  assert.ok(await scrolled() > 0);
  // At the edge a swipe is Tab, and back the other way Shift-Tab once the
  // grid is back at its start.
  await finger.swipe({ x: 350, y: 400 }, { x: 50, y: 400 });
  terminal.send('Tab');
  await expectSameScreen(page, terminal);
  await finger.swipe({ x: 50, y: 400 }, { x: 350, y: 400 });
  await page.waitForFunction(() => document.body.scrollLeft === 0);
  await finger.swipe({ x: 50, y: 400 }, { x: 350, y: 400 });
  terminal.send('BTab');
  await expectSameScreen(page, terminal);

  // F asks for text: the page's input takes the focus, and what the
  // keyboard types into it (a letter too many taken back) is the answer.
  await finger.press('#toolbar button[data-key=f]');
  terminal.send('f');
  await waitForText(page, 'Text Search - ');
  await page.waitForFunction(() => document.activeElement?.id === 'typed');
  await page.keyboard.insertText('printerx');
  // The text comes by the browser's input, the edits below by scripts run
  // in the page, and the two need not arrive in the order sent.
  await waitForText(page, 'printerx');
  const edit = inputType => page.evaluate(type => document.getElementById('typed')
    .dispatchEvent(new InputEvent('beforeinput', { inputType: type, cancelable: true })), inputType);
  await edit('deleteContentBackward');
  await edit('insertLineBreak');
  terminal.type('printer');
  terminal.send('Enter');
  await waitForText(page, 'Search: G)lobal, L)ocal');
  await expectSameScreen(page, terminal);
  await page.waitForFunction(() => document.activeElement?.id === 'typed');
  await page.keyboard.insertText('g');
  terminal.send('g');
  await waitForTextGone(page, 'Search: G)lobal, L)ocal');
  await expectSameScreen(page, terminal);
  await page.waitForFunction(() => document.activeElement?.id !== 'typed');
  assert.deepEqual(page.errors, []);
});
