// The web reader's place in the page's address, and what the browser's
// own tools get from the page: copying, printing, the whole text, and the
// page without JavaScript.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { build, launch, openBook, removeDir, tempDir, waitForText, webPage } from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const kTimeout = 30000;

// A web book of 300 numbered lines, each padded by the screen to 80 columns.
function numberedBook(dir) {
  const text = join(dir, 'book.txt');
  writeFileSync(text, '@title Place Book\n@output both\n@pre\n' +
    Array.from({ length: 300 }, (_, i) => `Line ${i + 1} of the book`).join('\n') + '\n@end\n');
  const html = join(dir, 'book.html');
  const bound = spawnSync(join(build, 'quire-bind'), [text, '--web', '-o', html], { encoding: 'utf8' });
  assert.equal(bound.status, 0, bound.stderr);
  return html;
}

async function withBook(t, address, options) {
  const dir = tempDir();
  const page = await openBook(browser, numberedBook(dir) + address, options);
  t.after(async () => { await page.context().close(); removeDir(dir); });
  return page;
}

const rowCount = page => page.evaluate(() => document.querySelectorAll('#screen .row').length);
const row = (page, n) => page.evaluate(i => document.querySelectorAll('#screen .row')[i - 1].textContent.trimEnd(), n);
const waitForRow = (page, n, text) => page.waitForFunction(([i, wanted]) =>
  document.querySelectorAll('#screen .row')[i - 1]?.textContent.trimEnd() === wanted, [n, text], { timeout: kTimeout });
const waitForAddress = (page, hash) => page.waitForFunction(wanted => location.hash === wanted, hash,
  { timeout: kTimeout });

test('#line=N opens at line N and the address follows: a scroll replaces it, a jump adds one that Back undoes',
  async t => {
    const page = await withBook(t, '#line=120');
    await waitForRow(page, 2, 'Line 120 of the book');
    const step = await rowCount(page) - 3;
    const entries = await page.evaluate(() => history.length);
    await page.keyboard.press('PageDown');
    await page.keyboard.press('PageDown');
    await waitForAddress(page, `#line=${120 + 2 * step}`);
    assert.equal(await page.evaluate(() => history.length), entries, 'scrolling adds no entry');
    // G to line 250 straight after a scroll: the entry left behind names
    // the place before the jump, even before the scroll's address was due.
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('g');
    await waitForText(page, 'Go to line or %:');
    await page.keyboard.type('250');
    await page.keyboard.press('Enter');
    await waitForAddress(page, '#line=250');
    assert.equal(await page.evaluate(() => history.length), entries + 1);
    await page.evaluate(() => history.back());
    await waitForRow(page, 2, `Line ${121 + 2 * step} of the book`);
    assert.equal(await page.evaluate(() => location.hash), `#line=${121 + 2 * step}`);
    await page.evaluate(() => history.forward());
    await waitForRow(page, 2, 'Line 250 of the book');
    // An address typed in: a line past the end is the last page.
    await page.evaluate(() => { location.hash = '#line=9999'; });
    await waitForRow(page, 2, `Line ${300 - step} of the book`);
    assert.deepEqual(page.errors, []);
  });

test('#find=TEXT opens at its first place as / finds it; a text not found says so', async t => {
  const page = await withBook(t, '#find=' + encodeURIComponent('line 150 OF'));
  await waitForRow(page, 12, 'Line 150 of the book');
  await waitForAddress(page, '#line=140');
  const missing = await withBook(t, '#find=nowhere');
  await waitForText(missing, '- Forward search unsuccessful -');
  assert.equal(await row(missing, 2), 'Line 1 of the book');
});

test('a copy of the screen gives the rows selected without the padding of 80 columns', async t => {
  const page = await withBook(t, '#line=10');
  const copied = await page.evaluate(() => {
    const rows = document.querySelectorAll('#screen .row');
    const range = document.createRange();
    // From "10" in row 2 to the end of row 4, past the last character.
    range.setStart(rows[1].firstChild.firstChild, 5);
    range.setEnd(rows[3].lastChild.firstChild, rows[3].lastChild.firstChild.length);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    let text = null;
    document.addEventListener('copy', event => { text = event.clipboardData.getData('text/plain'); }, { once: true });
    document.execCommand('copy');
    return text;
  });
  assert.equal(copied, '10 of the book\nLine 11 of the book\nLine 12 of the book');
});

test('the browser\'s print shows the page being read, and nothing stale after the reader\'s P', async t => {
  const page = await withBook(t, '#line=40');
  await page.emulateMedia({ media: 'print' });
  const printedText = () => page.evaluate(() => {
    const shown = element => element.getBoundingClientRect().height > 0;
    const screenRows = Array.from(document.querySelectorAll('#screen .row')).filter(shown);
    const pages = document.getElementById('printed-pages');
    return { rows: screenRows.map(r => r.textContent.trimEnd()), pages: shown(pages) ? pages.textContent : '' };
  });
  const rows = await rowCount(page);
  let shown = await printedText();
  assert.equal(shown.rows[0], 'Line 40 of the book', 'the page without its top bar');
  assert.equal(shown.rows.at(-1), `Line ${40 + rows - 3} of the book`, 'the page without its bottom bar');
  assert.equal(shown.rows.length, rows - 2);
  // A print job of the reader's P prints its own pages, then gives way.
  await page.evaluate(() => {
    window.print = () => {};
    quirePage.printJob(new Uint8Array([65]), '<div class="printed-page"><pre>Printed by P</pre></div>');
  });
  shown = await printedText();
  assert.deepEqual(shown, { rows: [], pages: 'Printed by P' });
  await page.evaluate(() => dispatchEvent(new Event('afterprint')));
  shown = await printedText();
  assert.equal(shown.pages, '');
  assert.equal(shown.rows[0], 'Line 40 of the book');
});

test('the whole text is in the page, visually hidden, for the browser\'s find; without scripts a note says why not',
  async t => {
    const page = await withBook(t, '');
    await page.waitForFunction(() => document.querySelector('#book-text pre').textContent.includes('Line 300 '),
      null, { timeout: kTimeout });
    const text = await page.evaluate(() => document.querySelector('#book-text pre').textContent);
    assert.equal(text.split('\n').filter(line => /^Line \d+ of the book$/.test(line)).length, 300);
    const box = await page.evaluate(() => document.getElementById('book-text').getBoundingClientRect().width);
    assert.ok(box <= 1, 'visually hidden: ' + box);
    // Not on the screen: found in the hidden text.
    assert.equal(await page.evaluate(() => window.find('Line 299 of the book')), true);
    const html = readFileSync(webPage, 'utf8');
    assert.match(html, /<noscript>[^<]*<p>[^<]*JavaScript[^<]*<\/p><\/noscript>/);
  });

// Tools that take the page as it stands once it has loaded (a screenshot
// from the command line, a reader mode) see the book, not a black page.
test('the first screen stands in the page when its load event comes', async t => {
  const atLoad = () => addEventListener('load', () => {
    window.rowsAtLoad = Array.from(document.querySelectorAll('#screen .row'), row => row.textContent.trimEnd());
  });
  const page = await withBook(t, '', { init: atLoad });
  await page.waitForFunction(() => window.rowsAtLoad !== undefined, null, { timeout: kTimeout });
  const rows = await page.evaluate(() => window.rowsAtLoad);
  assert.ok(rows.length >= 25, `${rows.length} rows at the load event`);
  assert.match(rows[1], /^Line 1 of the book$/);
});
