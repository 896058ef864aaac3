// How much memory the page takes for one book: opens the page of a folder
// (build/web unless given) in headless Chromium, converts the book in the
// direction given, and prints the peak memory of the browser's processes
// while it converts (all of them, and the page's own renderer with its
// workers), what the page said of the book, and the memory left a second
// after. With --round-trip it also runs the round-trip check of a markup
// book. A figure for people, not a test: run one at a time on a quiet
// machine.
//
//   node web/test/page_memory.cjs BOOK mark2code|code2mark [--round-trip] [--page DIR]
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const args = process.argv.slice(2);
const [book, program] = args;
const pageDir = args.includes('--page') ? args[args.indexOf('--page') + 1] : path.join(__dirname, '..', '..', 'build', 'web');
if (!book || !/^(mark2code|code2mark)$/.test(program || '')) {
  console.error('page_memory.cjs: usage: node web/test/page_memory.cjs BOOK mark2code|code2mark [--round-trip] [--page DIR]');
  process.exit(2);
}

// The resident memory of `root` and every process under it, in bytes:
// { all, renderer } where renderer counts the renderer processes alone.
function memoryOf(root) {
  const parent = new Map();
  const kind = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      parent.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
      kind.set(Number(name), fs.readFileSync(`/proc/${name}/cmdline`, 'utf8').includes('--type=renderer'));
    } catch (gone) { /* ended meanwhile */ }
  }
  const under = (pid) => {
    for (let at = pid; at > 1; at = parent.get(at)) if (at === root) return true;
    return false;
  };
  let all = 0;
  let renderer = 0;
  for (const pid of parent.keys()) {
    if (!under(pid)) continue;
    try {
      const rss = /VmRSS:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
      const bytes = rss ? Number(rss[1]) * 1024 : 0;
      all += bytes;
      if (kind.get(pid)) renderer += bytes;
    } catch (gone) { /* ended meanwhile */ }
  }
  return { all, renderer };
}

const mb = (bytes) => `${(bytes / 1048576).toFixed(0)} MB`;

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'page-memory-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, protocolTimeout: 3600000,
    args: ['--disable-gpu', `--user-data-dir=${profile}`].concat(process.getuid() === 0 ? ['--no-sandbox'] : []),
  });
  const root = browser.process().pid;
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  page.on('error', (error) => console.error(`page crashed: ${error.message}`));
  await page.goto('file://' + path.resolve(pageDir, 'index.html'));
  await page.waitForSelector('body[data-ready="yes"]', { timeout: 30000 });
  await page.click(program === 'mark2code' ? '#to-coded' : '#to-markup');
  const before = memoryOf(root);
  let peak = { all: 0, renderer: 0 };
  let watching = true;
  const watch = (async () => {
    while (watching) {
      const now = memoryOf(root);
      peak = { all: Math.max(peak.all, now.all), renderer: Math.max(peak.renderer, now.renderer) };
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  })();
  const started = Date.now();
  await (await page.$('#file-input')).uploadFile(path.resolve(book));
  await page.waitForSelector('.result.converted, .result.warned, .result.refused', { timeout: 1800000 });
  const seconds = (Date.now() - started) / 1000;
  const said = await page.$eval('.result', (item) => `${item.querySelector('.state').textContent} ` +
    Array.from(item.querySelectorAll('.messages li.refusal'), (li) => li.textContent).join(' '));
  let roundTrip = '';
  if (args.includes('--round-trip')) {
    await page.click('.result .actions button:nth-child(3)');
    // The answer: the line that sums up the places, or the one that says
    // the round trip could not be made.
    await page.waitForFunction(() => Array.from(document.querySelectorAll('#view-body p'))
      .some((p) => /came back as it was|places? came back different|could not be made/.test(p.textContent)),
    { timeout: 1800000 });
    roundTrip = await page.evaluate(() => Array.from(document.querySelectorAll('#view-body p'))
      .find((p) => /came back as it was|places? came back different|could not be made/.test(p.textContent)).textContent.slice(0, 200));
  }
  watching = false;
  await watch;
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const after = memoryOf(root);
  console.log(`figure: ${program} ${path.basename(book)} (${mb(fs.statSync(book).size)}) in ${seconds.toFixed(1)} s: ` +
              `peak ${mb(peak.all)} all processes, ${mb(peak.renderer)} renderer; before ${mb(before.all)}, ` +
              `${mb(before.renderer)} renderer; a second after ${mb(after.all)}, ${mb(after.renderer)} renderer; ` +
              `the page said: ${said.trim()}` +
              (roundTrip ? `; round trip: ${roundTrip.trim()}` : ''));
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

main().catch((error) => {
  console.error(`page_memory.cjs: ${error.stack || error}${error.cause ? ' (' + error.cause + ')' : ''}`);
  process.exit(1);
});
