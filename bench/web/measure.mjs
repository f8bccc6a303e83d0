// Measures web books in headless Chromium: the size of each HTML file (and
// gzipped), the time from opening the file to the first screen drawn, and
// the time from a key to the screen drawn again for PgDn and for a search
// of the whole book, and the main thread's share of a core while the page
// waits with the cursor blinking in the search field. Prints a table in
// the form bench/README.md shows.
//
//   node bench/web/measure.mjs [--runs N] GUIDE.html BOOK.html SEARCH_WORD
//
// The search looks from line 1 for a word first found near the book's end,
// so that it reads nearly the whole book.
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { basename, resolve } from 'node:path';

const require = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const args = process.argv.slice(2);
let runs = 20;
if (args[0] === '--runs') {
  runs = Number(args[1]);
  args.splice(0, 2);
}
const [guide, book] = args.slice(0, 2).map(file => resolve(file));
const word = args[2];

const median = values => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const fixed = (value, digits = 1) => value.toFixed(digits);

const browser = await chromium.launch({
  executablePath: process.env.QUIRE_CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });

async function open(file) {
  const context = await browser.newContext({ viewport: { width: 800, height: 500 } });
  const page = await context.newPage();
  await page.goto('file://' + file);
  await page.waitForFunction(() => performance.getEntriesByName('quire-first-screen').length > 0);
  return page;
}

async function openTimes(file) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const page = await open(file);
    times.push(await page.evaluate(() => performance.getEntriesByName('quire-first-screen')[0].startTime));
    await page.context().close();
  }
  return times;
}

// Milliseconds from a keydown to the reader's next wait for a key, the
// screen's rows updated and laid out.
async function keyToScreen(page, key, code) {
  return page.evaluate(async ([key, code]) => {
    const waiting = quirePage.whenWaiting();
    const start = performance.now();
    dispatchEvent(new KeyboardEvent('keydown', { key, code, bubbles: true, cancelable: true }));
    await waiting;
    document.getElementById('screen').getBoundingClientRect();
    return performance.now() - start;
  }, [key, code]);
}

async function pageDownTimes(file) {
  const page = await open(file);
  const times = [];
  for (let i = 0; i < runs; ++i) times.push(await keyToScreen(page, 'PageDown', 'PageDown'));
  await page.context().close();
  return times;
}

async function searchTimes(file) {
  const page = await open(file);
  await page.keyboard.press('f');
  await page.keyboard.type(word);
  const times = [];
  for (let i = 0; i < runs; ++i) {
    if (i > 0) await page.keyboard.press('f');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('screen').textContent.includes('Search: G)lobal'));
    times.push(await keyToScreen(page, 'g', 'KeyG'));
  }
  const shown = await page.evaluate(() => document.getElementById('screen').textContent);
  await page.context().close();
  if (!shown.toLowerCase().includes(word.toLowerCase())) throw new Error('the search did not find ' + word);
  return times;
}

// The main thread's busy time per second of wall time, in percent, over
// five seconds of waiting at the search field (the cursor blinking).
async function idleShare(file) {
  const page = await open(file);
  const shown = () => document.getElementById('screen').textContent;
  if ((await page.evaluate(shown)).includes('Choose a chapter and press Enter')) {
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.getElementById('screen').textContent.includes('Choose a chapter'));
  }
  await page.keyboard.press('f');
  await page.waitForFunction(() => document.getElementById('screen').textContent.includes('Text Search - '));
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics
    .map(({ name, value }) => [name, value]));
  const first = await metrics();
  await new Promise(resolve => setTimeout(resolve, 5000));
  const last = await metrics();
  await page.context().close();
  return 100 * (last.TaskDuration - first.TaskDuration) / (last.Timestamp - first.Timestamp);
}

const rows = [];
for (const file of [guide, book]) {
  const bytes = readFileSync(file);
  rows.push(`| ${basename(file)} size | ${fixed(bytes.length / 1024)} KB, gzip ${fixed(gzipSync(bytes, { level: 9 }).length / 1024)} KB |`);
  const open = await openTimes(file);
  rows.push(`| ${basename(file)} open to first screen | median ${fixed(median(open))} ms, max ${fixed(Math.max(...open))} ms |`);
}
const pageDown = await pageDownTimes(book);
rows.push(`| ${basename(book)} PgDn key to screen | median ${fixed(median(pageDown), 2)} ms, max ${fixed(Math.max(...pageDown), 2)} ms |`);
const search = await searchTimes(book);
rows.push(`| ${basename(book)} whole-book search key to screen | median ${fixed(median(search), 2)} ms, max ${fixed(Math.max(...search), 2)} ms |`);
rows.push(`| ${basename(book)} idle with the cursor blinking | ${fixed(await idleShare(book), 2)} % of a core |`);
await browser.close();
console.log(`| Web book (${runs} runs each) | Figure |\n|---|---|\n` + rows.join('\n'));
