// Lighthouse's accessibility and best-practices scores of web books, in
// headless Chromium. Lighthouse refuses file://, so the books are served
// over HTTP from 127.0.0.1 on a free port. Prints a table in the form
// bench/README.md shows, and each audit that did not pass.
//
//   node bench/web/lighthouse.mjs BOOK.html...
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { basename, resolve } from 'node:path';

const require = createRequire(new URL('./package.json', import.meta.url));
const { default: lighthouse } = await import(require.resolve('lighthouse'));
const chromeLauncher = require('chrome-launcher');

const books = new Map(process.argv.slice(2).map(file => ['/' + basename(file), resolve(file)]));
const server = createServer((request, response) => {
  const file = books.get(new URL(request.url, 'http://127.0.0.1').pathname);
  if (!file) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(readFileSync(file));
});
await new Promise(done => server.listen(0, '127.0.0.1', done));
const chrome = await chromeLauncher.launch({
  chromePath: process.env.QUIRE_CHROMIUM || '/usr/bin/chromium', chromeFlags: ['--headless=new', '--no-sandbox'] });

const rows = [];
const failed = [];
try {
  for (const name of books.keys()) {
    const url = `http://127.0.0.1:${server.address().port}${name}`;
    const { lhr } = await lighthouse(url, { port: chrome.port, logLevel: 'error', output: 'json',
      onlyCategories: ['accessibility', 'best-practices'] });
    const score = id => Math.round(100 * lhr.categories[id].score);
    rows.push(`| ${name.slice(1)} | ${score('accessibility')} | ${score('best-practices')} |`);
    for (const category of Object.values(lhr.categories)) {
      for (const { id } of category.auditRefs) {
        const audit = lhr.audits[id];
        if (audit.score !== null && audit.score < 1) failed.push(`${name.slice(1)}: ${id}: ${audit.title}`);
      }
    }
  }
} finally {
  await chrome.kill();
  server.close();
}
console.log('| Web book | Lighthouse accessibility | Lighthouse best practices |\n|---|---|---|\n' + rows.join('\n'));
for (const line of failed) console.log(line);
