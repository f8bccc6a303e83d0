// Measures web books in headless Chromium: the size of each HTML file (and
// gzipped), the time from opening the file to the first screen drawn and
// to its first paint beside a static page of the same size, the time from
// a key to the screen drawn again for PgDn and for a search of the whole
// book, PgDn's key to paint in frames, and the main thread's share of a
// core while the page waits with the cursor blinking in the search field.
// Prints a table in the form bench/README.md shows.
//
//   node bench/web/measure.mjs [--runs N] GUIDE.html BOOK.html SEARCH_WORD
//
// The search looks from line 1 for a word first found near the book's end,
// so that it reads nearly the whole book.
import { createRequire } from 'node:module';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { gzipSync } from 'node:zlib';
import { basename, join, resolve } from 'node:path';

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

// The book open at its text: one that opens on its chapter menu is read
// from the menu's first entry.
async function openReading(file) {
  const page = await open(file);
  const shown = () => document.getElementById('screen').textContent;
  if ((await page.evaluate(shown)).includes('Choose a chapter and press Enter')) {
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.getElementById('screen').textContent.includes('Choose a chapter'));
  }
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

// Milliseconds from the navigation's start to the first paint with text
// in it: the browser's first-contentful-paint.
async function firstPaintTimes(file, ready) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext({ viewport: { width: 800, height: 500 } });
    const page = await context.newPage();
    await page.goto('file://' + file);
    if (ready) await page.waitForFunction(ready);
    times.push(await page.evaluate(() => new Promise(resolve => new PerformanceObserver((list, observer) => {
      const paint = list.getEntriesByName('first-contentful-paint')[0];
      if (paint) {
        observer.disconnect();
        resolve(paint.startTime);
      }
    }).observe({ type: 'paint', buffered: true }))));
    await context.close();
  }
  return times;
}

// A static page of the same size as the book: text alone, no script.
function staticPage(folder, size) {
  const head = '<!doctype html><html lang="en"><head><meta charset="utf-8"><title>Static</title></head><body><pre>';
  const tail = '</pre></body></html>\n';
  const line = 'The same number of bytes as the book, as plain text in a page that runs no script.\n';
  const body = line.repeat(Math.ceil(size / line.length)).slice(0, size - head.length - tail.length);
  const file = join(folder, 'static.html');
  writeFileSync(file, head + body + tail);
  return file;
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

// PgDn's key to paint: milliseconds from the keydown to the end of the
// frame that paints the new screen (a message posted from that frame's
// animation callback runs once it is painted), and how many frames began
// in between without it (0: painted in the first frame after the key).
async function keyToPaint(page, key, code) {
  return page.evaluate(async ([key, code]) => {
    const frame = () => new Promise(resolve => requestAnimationFrame(resolve));
    // From a task after a frame's paint, as a key comes.
    await frame();
    await new Promise(resolve => setTimeout(resolve, 0));
    let frames = 0;
    let counting = true;
    const count = () => {
      if (!counting) return;
      ++frames;
      requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
    const waiting = quirePage.whenWaiting();
    const start = performance.now();
    dispatchEvent(new KeyboardEvent('keydown', { key, code, bubbles: true, cancelable: true }));
    await waiting;
    counting = false;
    const missed = frames;
    await frame();
    await new Promise(resolve => {
      const channel = new MessageChannel();
      channel.port1.onmessage = resolve;
      channel.port2.postMessage(0);
    });
    return { ms: performance.now() - start, missed };
  }, [key, code]);
}

async function pageDownPaints(file) {
  const page = await openReading(file);
  const paints = [];
  for (let i = 0; i < runs; ++i) paints.push(await keyToPaint(page, 'PageDown', 'PageDown'));
  await page.context().close();
  return paints;
}

async function pageDownTimes(file) {
  const page = await openReading(file);
  const times = [];
  for (let i = 0; i < runs; ++i) times.push(await keyToScreen(page, 'PageDown', 'PageDown'));
  await page.context().close();
  return times;
}

async function searchTimes(file) {
  const page = await openReading(file);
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
  const page = await openReading(file);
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
// First paint, the book's and then a static page's of the same size, one
// right after the other so that both see much the same load.
const folder = mkdtempSync(join(process.env.TMPDIR || tmpdir(), 'quire-web-bench-'));
const still = staticPage(folder, readFileSync(book).length);
const bookPaint = median(await firstPaintTimes(book,
  () => performance.getEntriesByName('quire-first-screen').length > 0));
const stillPaint = median(await firstPaintTimes(still));
rmSync(folder, { recursive: true, force: true });
rows.push(`| ${basename(book)} first paint, static page of its size | median ${fixed(bookPaint)} ms, ` +
  `${fixed(stillPaint)} ms (${fixed(bookPaint / stillPaint, 2)} times) |`);
const pageDown = await pageDownTimes(book);
rows.push(`| ${basename(book)} PgDn key to screen | median ${fixed(median(pageDown), 2)} ms, max ${fixed(Math.max(...pageDown), 2)} ms |`);
const paints = await pageDownPaints(book);
const paintMs = paints.map(paint => paint.ms);
rows.push(`| ${basename(book)} PgDn key to paint | median ${fixed(median(paintMs), 2)} ms, max ` +
  `${fixed(Math.max(...paintMs), 2)} ms; ${paints.filter(paint => paint.missed === 0).length} of ${runs} ` +
  'in the first frame |');
const search = await searchTimes(book);
rows.push(`| ${basename(book)} whole-book search key to screen | median ${fixed(median(search), 2)} ms, max ${fixed(Math.max(...search), 2)} ms |`);
rows.push(`| ${basename(book)} idle with the cursor blinking | ${fixed(await idleShare(book), 2)} % of a core |`);
await browser.close();
console.log(`| Web book (${runs} runs each) | Figure |\n|---|---|\n` + rows.join('\n'));
