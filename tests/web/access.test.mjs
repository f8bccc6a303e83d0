// The web reader for assistive technology: axe-core finds nothing on each
// kind of screen, frames are hidden from screen readers, a list's
// highlight is told as well as shown, the book's language is claimed only
// when known, and more contrast raises the colours that lack it.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { build, launch, openBook, removeDir, tempDir, waitForText, waitForTextGone, webPage } from './harness.mjs';

const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

async function violations(page) {
  if (!await page.evaluate(() => 'axe' in window)) await page.addScriptTag({ path: axeScript });
  const found = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] }))
    .violations.map(v => ({ id: v.id, impact: v.impact, nodes: v.nodes.map(n => n.target.join(' ')).slice(0, 3) })));
  return found;
}

for (const device of [{ name: 'a desktop' }, { name: 'a phone', width: 390, height: 844, hasTouch: true, isMobile: true }]) {
  test(`axe finds nothing on ${device.name}: first screen, page, menu, information, help, question`, async t => {
    const page = await openBook(browser, webPage, device);
    t.after(() => page.context().close());
    const screens = [
      ['first screen', [], 'Choose a chapter and press Enter'],
      ['page', ['Enter'], 'Quire is a reader for'],
      ['chapter menu', ['m'], 'Choose a chapter and press Enter'],
      ['information', ['Escape', 'i'], 'A reader for one book, and the book it carries.'],
      ['help', ['Escape', 'h'], 'Any key closes this window'],
      ['question', ['Escape', 'g'], 'Go to line or %'],
    ];
    for (const [name, keys, shown] of screens) {
      for (const key of keys) await page.keyboard.press(key);
      await waitForText(page, shown);
      assert.deepEqual(await violations(page), [], name);
    }
    assert.deepEqual(page.errors, []);
  });
}

test('frames are hidden from screen readers, the highlight is current, and the language is claimed when known', async t => {
  const page = await openBook(browser, webPage);
  t.after(() => page.context().close());
  await waitForText(page, 'Choose a chapter and press Enter');
  const look = () => page.evaluate(() => {
    const hidden = Array.from(document.querySelectorAll('#screen [aria-hidden=true]'), span => span.textContent).join('');
    const spoken = Array.from(document.querySelectorAll('#screen .row span:not([aria-hidden])'), s => s.textContent).join('');
    return { hidden: /^[\u2500-\u259f]+$/.test(hidden), spoken: /[\u2500-\u259f]/.test(spoken),
      current: Array.from(document.querySelectorAll('#screen [aria-current=true]'), s => s.textContent.trim()) };
  });
  assert.deepEqual(await look(), { hidden: true, spoken: false, current: ['Welcome'] });
  await page.keyboard.press('ArrowDown');
  await page.waitForFunction(() => document.querySelector('#screen [aria-current=true]')?.textContent.trim() === 'Reading');
  await page.keyboard.press('Enter');
  await waitForTextGone(page, 'Choose a chapter and press Enter');
  assert.deepEqual((await look()).current, [], 'no list, nothing current');
  // The guide's code page (437) serves many languages: none is claimed.
  assert.equal(await page.getAttribute('#screen', 'lang'), '');

  const dir = tempDir();
  t.after(() => removeDir(dir));
  const source = join(dir, 'book.txt');
  writeFileSync(source, '@title Μικρό βιβλίο\n@info Ένα μικρό βιβλίο.\nΟ γάτος κοιμάται στον ζεστό ήλιο.\n');
  const bound = spawnSync(join(build, 'quire-bind'), [source, '--web', '-o', join(dir, 'book.html')], { encoding: 'utf8' });
  assert.equal(bound.status, 0, bound.stderr);
  const greek = await openBook(browser, join(dir, 'book.html'));
  t.after(() => greek.context().close());
  assert.equal(await greek.getAttribute('#screen', 'lang'), 'el');
  assert.equal(await greek.getAttribute('html', 'lang'), 'en', 'the page\'s own words');
});

test('more contrast gives the grey bars of Alt-C black text white, and leaves the PC colours otherwise', async t => {
  const page = await openBook(browser, webPage);
  t.after(() => page.context().close());
  await page.keyboard.press('Enter');
  await waitForText(page, 'Quire is a reader for');
  await page.keyboard.press('Alt+c');
  await page.waitForFunction(() => document.querySelector('#screen .row span').className.includes('b8'));
  const bar = () => page.evaluate(() => getComputedStyle(document.querySelector('#screen .row span')).color);
  assert.equal(await bar(), 'rgb(0, 0, 0)', 'black on dark grey, as on a PC');
  await page.emulateMedia({ contrast: 'more' });
  assert.equal(await bar(), 'rgb(255, 255, 255)');
  await page.emulateMedia({ contrast: 'no-preference' });
  assert.equal(await bar(), 'rgb(0, 0, 0)');
});
