// The web page in headless Chromium, opened from its folder (file://) as a
// transcriber opens it: the sample and the shaped files converted in both
// directions, the downloaded bytes held to the native build's; the messages
// for refused files and for warnings; the side-by-side view and the
// round-trip check on the sample; "download all"; a book of 50 MB with the
// page answering while it converts; the whole page worked by keyboard
// alone; and an accessibility audit of every view. Saves a screenshot of
// each view under build/web-test/. Prints "ok: ..." or "FAILED: ..." for
// each check, and exits 1 on a failure.
//
//   node web/test/page_test.cjs
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const http = require('node:http');
const puppeteer = require('puppeteer-core');
const fflate = require('fflate');
const { root, shapedFiles, runNative } = require('./fixtures.cjs');
const { checks } = require('./checks.cjs');

// The page of build/web, or of the folder WEB_PAGE_DIR names (to try
// these checks on another build of the page).
const pageDir = path.resolve(process.env.WEB_PAGE_DIR || path.join(root, 'build', 'web'));
const pageUrl = 'file://' + path.join(pageDir, 'index.html');
const shots = path.join(root, 'build', 'web-test');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'web-page-test-'));
const inputs = path.join(scratch, 'inputs');
const downloads = path.join(scratch, 'downloads');
fs.mkdirSync(inputs);
fs.mkdirSync(downloads);
fs.rmSync(shots, { recursive: true, force: true });
fs.mkdirSync(shots, { recursive: true });

// WEB_CHECKS=REGEX runs only the checks whose words match (and the first,
// which opens the page), to try a few of them on another build of the page.
const { check, failed } = checks({
  only: process.env.WEB_CHECKS ? new RegExp(process.env.WEB_CHECKS) : null,
});
function expect(condition, message) {
  if (!condition) throw new Error(message);
}
const same = (a, b) => Buffer.compare(Buffer.from(a), Buffer.from(b)) === 0;

// Chromium as this machine has it: on PATH, or where CHROMIUM says.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (notThere) { /* the next name */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

function writeInput(name, bytes) {
  const file = path.join(inputs, name);
  fs.writeFileSync(file, bytes);
  return file;
}

// ---- The page ----

let browser;
const downloaded = new Map();  // guid -> { name, done }
// Every address a page asked for that is neither in its folder, nor made by
// the page itself, nor the test's own server on this machine.
const fromElsewhere = [];
let requestsSeen = 0;
let servedAt = null;

async function openPage(url = pageUrl, inBrowser = browser, beforeItsScripts = null) {
  const page = await inBrowser.newPage();
  if (beforeItsScripts) await page.evaluateOnNewDocument(beforeItsScripts);
  await page.setViewport({ width: 1000, height: 900 });
  page.on('pageerror', (error) => console.log(`    page error: ${error.message}`));
  page.on('request', (request) => {
    const address = request.url();
    requestsSeen++;
    if (!/^(file|blob|data):/.test(address) && !(servedAt && address.startsWith(servedAt))) fromElsewhere.push(address);
  });
  await page.goto(url);
  await page.waitForSelector('body[data-ready="yes"]', { timeout: 30000 });
  return page;
}

// Waits for the next download of `name` and returns its bytes.
async function nextDownload(name, start) {
  for (let waited = 0; waited < 120000; waited += 100) {
    for (const [guid, download] of downloaded) {
      if (download.name === name && download.done) {
        downloaded.delete(guid);
        return fs.readFileSync(path.join(downloads, guid));
      }
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`no download of ${name} after ${start}`);
}

// Asks for every converted file in one zip and saves it. The page puts the
// focus on its Save button once the zip is made; it is pressed from the
// keyboard, as a person who follows the focus does (a click at the button's
// place could miss it while the page still moves).
async function saveZip(page) {
  await page.click('#download-all');
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'save-zip',
                             { timeout: 120000 });
  await page.keyboard.press('Enter');
}

async function chooseDirection(page, program, keepTags) {
  await page.click(program === 'mark2code' ? '#to-coded' : '#to-markup');
  const checked = await page.$eval('#keep-tags', (box) => box.checked);
  if (checked !== Boolean(keepTags)) await page.click('#keep-tags');
}

// Adds the files and waits until every result of the page has ended.
async function addFiles(page, files) {
  const before = await page.$$eval('.result', (items) => items.length);
  await (await page.$('#file-input')).uploadFile(...files);
  await page.waitForFunction((count) => {
    const items = document.querySelectorAll('.result');
    return items.length >= count &&
      Array.from(items).every((item) => /converted|warned|refused/.test(item.className));
  }, { timeout: 300000 }, before + files.length);
}

// The results of the page, in order: what a person reads of each.
function resultsOf(page) {
  return page.$$eval('.result', (items) => items.map((item) => ({
    id: item.id,
    title: item.querySelector('h3').textContent,
    state: item.className.replace('result', '').trim(),
    stateLine: item.querySelector('.state').textContent,
    messages: Array.from(item.querySelectorAll('.messages li'), (li) => li.textContent),
    buttons: Array.from(item.querySelectorAll('.actions button'), (b) => b.textContent),
  })));
}

async function downloadResult(page, result, outputName) {
  await page.click(`#${result.id} .actions button:first-child`);
  return nextDownload(outputName, `clicking the download of ${result.title}`);
}

async function audit(page, view) {
  await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
  const violations = await page.evaluate(async () => {
    const outcome = await self.axe.run(document, { resultTypes: ['violations'] });
    return outcome.violations.map((v) => ({ id: v.id, impact: v.impact, help: v.help,
                                             where: v.nodes.slice(0, 3).map((n) => n.target.join(' ')) }));
  });
  const serious = violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
  expect(serious.length === 0, `${view}: ${JSON.stringify(serious, null, 1)}`);
  const minor = violations.filter((v) => !serious.includes(v));
  if (minor.length > 0) console.log(`    ${view}: minor or moderate findings: ${minor.map((v) => v.id).join(', ')}`);
}

// The whole page, or the one part of it that `selector` names.
async function screenshot(page, name, selector) {
  if (selector) await (await page.$(selector)).screenshot({ path: path.join(shots, name) });
  else await page.screenshot({ path: path.join(shots, name), fullPage: true });
}

// The page's folder served as any static web server serves it, on this
// machine only; resolves with its address.
function serveFolder(folder) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.txt': 'text/plain' };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://here').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- The checks ----

// The file a result made, by its title; for a book not converted (titled
// by its own name), the name its run was given.
function outputOf(result, program) {
  if (result.title.includes(' → ')) return result.title.split(' → ')[1];
  const stem = result.title.replace(/\.[^.]*$/, '');
  const made = `${stem}${program === 'mark2code' ? '.bru' : '.htm'}`;
  return made === result.title ? `${stem} (2)${program === 'mark2code' ? '.bru' : '.htm'}` : made;
}

// Drops `paths` (files or folders) on the page as the browser's own drag
// and drop does.
async function dropPaths(page, paths) {
  const cdp = await page.createCDPSession();
  const data = { items: [], files: paths, dragOperationsMask: 1 };
  for (const type of ['dragEnter', 'dragOver', 'drop']) {
    await cdp.send('Input.dispatchDragEvent', { type, x: 400, y: 400, data });
  }
  await cdp.detach();
}

// Waits until the page has `count` results and every one has ended.
async function allEnded(page, count, timeout = 120000) {
  await page.waitForFunction((n) => {
    const items = document.querySelectorAll('.result');
    return items.length >= n && Array.from(items).every((item) => /converted|warned|refused/.test(item.className));
  }, { timeout }, count);
}

function today() {
  const day = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return `${day.getFullYear()}-${two(day.getMonth() + 1)}-${two(day.getDate())}`;
}

// Converts the files in one direction and holds every downloaded file to
// the native build's, every refusal to a message and no download.
async function convertAndCompare(page, program, keepTags, files) {
  await chooseDirection(page, program, keepTags);
  const paths = files.map((file) => writeInput(file.name, file.bytes));
  const first = (await resultsOf(page)).length;
  await addFiles(page, paths);
  const results = (await resultsOf(page)).slice(first);
  const problems = [];
  for (let i = 0; i < files.length; i++) {
    const file = files[i];
    const result = results[i];
    const outputName = outputOf(result, program);
    const args = [file.name, outputName].concat(keepTags ? ['all'] : []);
    const native = runNative(program, args, file.name, file.bytes);
    if (native.status === 0) {
      if (!result.buttons[0] || !result.buttons[0].startsWith('Download')) {
        problems.push(`${file.name}: no download (${result.stateLine} ${result.messages.join(' ')})`);
        continue;
      }
      const bytes = await downloadResult(page, result, outputName);
      if (!same(bytes, native.files[outputName])) problems.push(`${file.name}: ${outputName} differs from the native build's`);
      // Every warning on standard error is shown with its line; one given
      // several times once, with how many times and its lines.
      const warnings = native.errors.toString().split('\n').filter(Boolean);
      const byText = new Map();
      for (const line of warnings) {
        const found = /:(\d+): warning: (.*)$/.exec(line);
        const text = found ? `${found[2][0].toUpperCase()}${found[2].slice(1)}` : line;
        byText.set(text, (byText.get(text) || []).concat(found ? Number(found[1]) : 0));
      }
      if (byText.size !== result.messages.length) {
        problems.push(`${file.name}: ${byText.size} warnings from the native build, ${result.messages.length} shown`);
      }
      for (const [text, lines] of byText) {
        const shown = lines.length === 1 ? result.messages.some((m) => m.startsWith(`Line ${lines[0]}: ${text}`))
          : result.messages.some((m) => m.startsWith(`${text} (${lines.length} times; lines `) &&
                                        Array.from(new Set(lines)).slice(0, 10).every((n) => m.includes(String(n))));
        if (!shown) problems.push(`${file.name}: warning not shown: ${text} on lines ${lines.join(', ')}`);
      }
      if ((warnings.length > 0) !== (result.state === 'warned')) problems.push(`${file.name}: shown as ${result.state}`);
    } else {
      if (result.state !== 'refused') problems.push(`${file.name}: refused by the native build, ${result.state} here`);
      if (result.buttons.length !== 0) problems.push(`${file.name}: a refused file has buttons`);
      if (result.messages.length === 0) problems.push(`${file.name}: a refused file without a message`);
    }
  }
  expect(problems.length === 0, problems.join('\n'));
  return results;
}

// Headless Chromium with a profile of its own (`profile`, a folder name)
// and any more command-line switches, its downloads caught into the test's
// folder of downloads.
async function launchChromium(profile, more = []) {
  const launched = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', `--user-data-dir=${path.join(scratch, profile)}`]
      // Chromium will not start as root without this, which turns off its
      // sandbox: only for root, never for the people who use the page.
      .concat(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [], more),
  });
  // Downloads are caught by a session of the browser's own: a page's
  // session would take its setting with it when that page closes.
  const cdp = await launched.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: downloads, eventsEnabled: true });
  cdp.on('Browser.downloadWillBegin', (event) => downloaded.set(event.guid, { name: event.suggestedFilename, done: false }));
  cdp.on('Browser.downloadProgress', (event) => {
    if (event.state === 'completed' && downloaded.has(event.guid)) downloaded.get(event.guid).done = true;
  });
  return launched;
}

async function main() {
  browser = await launchChromium('profile');

  const shaped = shapedFiles();
  const byName = new Map(shaped.map((file) => [file.name, file]));
  const markupFiles = ['book.txt', 'crlf.txt', 'ctrlz.txt', 'bytes.txt', 'empty.txt', 'marked.txt', 'tags.txt',
                       'long.txt', 'Ærø — 目录 ✓.txt', 'utf16.txt', 'book.docx', 'book.pdf', 'coded.bru', 'repeats.txt']
    .map((name) => byName.get(name));
  const coded = (name) => {
    const stem = name.replace(/\.[^.]*$/, '');
    return { name: `${stem}.bru`, bytes: runNative('mark2code', [name, `${stem}.bru`], name, byName.get(name).bytes).files[`${stem}.bru`] };
  };
  const codedFiles = ['book.txt', 'crlf.txt', 'bytes.txt', 'marked.txt', 'tags.txt', 'long.txt'].map(coded)
    .concat(['coded.bru', 'periods.bru', 'zq67.txt', 'utf16.txt', 'book.docx', 'book.txt'].map((name) => byName.get(name)));

  let page;
  await check('the page opens from its folder (file://) and its converters start', async () => {
    page = await openPage();
    await screenshot(page, 'start.png');
  });
  if (!page) throw new Error('the page did not open');

  await check('the page has no serious or critical accessibility violations before any file', () => audit(page, 'the empty page'));

  let markupResults = [];
  await check('markup text to coded text: every downloaded file is the native build\'s, byte for byte', async () => {
    markupResults = await convertAndCompare(page, 'mark2code', false, markupFiles);
    await screenshot(page, 'results-markup-to-coded.png');
  });

  await check('a refused UTF-16 file and a .docx say why, in plain words', async () => {
    const find = (title) => markupResults.find((r) => r.title === title || r.title.startsWith(title + ' '));
    const utf16 = find('utf16.txt');
    const docx = find('book.docx');
    expect(utf16 && /saved as UTF-16 text .*save it again as ANSI or UTF-8 text/.test(utf16.messages.join(' ')),
           `utf16.txt says: ${utf16 && utf16.messages}`);
    expect(docx && /not a text file: it looks like a word-processor document/.test(docx.messages.join(' ')),
           `book.docx says: ${docx && docx.messages}`);
    expect(utf16.stateLine === 'Not converted.' && docx.stateLine === 'Not converted.', 'not marked as not converted');
  });

  await check('a new file is named as drop to convert names it; a refused file takes no name and has no arrow', async () => {
    const titles = markupResults.map((r) => r.title);
    for (const title of ['book.txt → book.bru', 'book.docx', 'book.pdf', 'coded.bru', 'utf16.txt',
                         'ctrlz.txt → ctrlz.bru', 'Ærø — 目录 ✓.txt → Ærø — 目录 ✓.bru']) {
      expect(titles.includes(title), `no result ${title} among ${titles.join(', ')}`);
    }
    const empty = markupResults.find((r) => r.title === 'empty.txt → empty.bru');
    expect(empty && /The book is empty/.test(empty.stateLine), `the empty book says: ${empty && empty.stateLine}`);
  });

  await check('names do not hang on timing: a refused book chosen with another or before it leaves the same name', async () => {
    const namesPage = await openPage();
    const coded = writeInput('chapter.bru', byName.get('coded.bru').bytes);
    const markup = writeInput('chapter.txt', byName.get('book.txt').bytes);
    await addFiles(namesPage, [coded, markup]);
    const together = (await resultsOf(namesPage)).map((r) => r.title);
    await namesPage.close();
    const apart = await openPage();
    await addFiles(apart, [coded]);
    await addFiles(apart, [markup]);
    const oneThenOther = (await resultsOf(apart)).map((r) => r.title);
    await apart.close();
    const wanted = 'chapter.bru|chapter.txt → chapter (2).bru';
    expect(together.join('|') === wanted, `chosen together: ${together.join(', ')}`);
    expect(oneThenOther.join('|') === wanted, `chosen one after the other: ${oneThenOther.join(', ')}`);
  });

  await check('a file with warnings shows each warning with its line', async () => {
    const tags = markupResults.find((r) => r.title.startsWith('tags.txt '));
    expect(tags.state === 'warned', `tags.txt is ${tags.state}`);
    expect(/with \d+ warnings/.test(tags.stateLine), tags.stateLine);
    expect(tags.messages.some((m) => m.startsWith('Line 1: Tag <pgnum> is not in the tag table')), tags.messages.join('\n'));
    expect(tags.messages.some((m) => /^Line 4: A zero byte ends the line early/.test(m)), tags.messages.join('\n'));
    expect(tags.messages.some((m) => /^Line 5: A Ctrl-Z/.test(m)), tags.messages.join('\n'));
  });

  await check('the results view has no serious or critical accessibility violations', () => audit(page, 'the results'));

  await check('download all gives one zip file with every converted file', async () => {
    const wanted = new Map();
    for (const result of await resultsOf(page)) {
      if (result.buttons[0] && result.buttons[0].startsWith('Download')) {
        const name = result.title.split(' → ')[1];
        wanted.set(name, await downloadResult(page, result, name));
      }
    }
    await saveZip(page);
    const zip = fflate.unzipSync(new Uint8Array(await nextDownload(`converted files ${today()}.zip`, 'download all')));
    expect(Object.keys(zip).sort().join('|') === Array.from(wanted.keys()).sort().join('|'),
           `the zip holds ${Object.keys(zip)}, not ${Array.from(wanted.keys())}`);
    for (const [name, bytes] of wanted) expect(same(zip[name], bytes), `${name} in the zip differs`);
  });

  await check('the side-by-side view shows the sample line for line, tags and codes marked, warned lines highlighted', async () => {
    const book = markupResults.find((r) => r.title === 'book.txt → book.bru');
    await page.click(`#${book.id} .actions button:nth-child(2)`);
    await page.waitForSelector('#view[open] table.lines');
    const view = await page.evaluate(() => ({
      focused: document.activeElement.id,
      rows: Array.from(document.querySelectorAll('#view tbody tr'), (row) => ({
        warned: row.classList.contains('warned'),
        cells: Array.from(row.cells, (cell) => cell.textContent),
        tags: row.querySelectorAll('.tag').length,
        codes: row.querySelectorAll('.code').length,
        codeTexts: Array.from(row.querySelectorAll('.code'), (code) => code.textContent),
      })),
    }));
    const bookLines = byName.get('book.txt').bytes.toString('latin1').split('\n').filter((l, i, all) => i < all.length - 1 || l);
    const codedLines = runNative('mark2code', ['book.txt', 'book.bru'], 'book.txt', byName.get('book.txt').bytes)
      .files['book.bru'].toString('latin1').split('\r\n');
    const lineRows = view.rows.filter((row) => row.cells[0] !== '');
    expect(view.focused === 'view-heading', `the focus is on ${view.focused}, not the view's heading`);
    expect(lineRows.length === bookLines.length, `${lineRows.length} rows for ${bookLines.length} lines`);
    lineRows.forEach((row, i) => {
      expect(row.cells[1] === bookLines[i], `line ${i + 1}: ${row.cells[1]} is not ${bookLines[i]}`);
      expect(row.cells[2].startsWith(codedLines[i]), `line ${i + 1}: ${row.cells[2]} is not ${codedLines[i]}`);
      expect(!row.warned, `line ${i + 1} is highlighted, though the sample converts without a warning`);
    });
    expect(lineRows[1].tags === 1 && lineRows[1].codes === 1, 'the title line has no tag or code marked');
    // The codes of the tag table end where the table says, not at a blank.
    const marks = (row) => row.codeTexts.join(' ');
    expect(marks(lineRows[16]) === '|l |hl1', `line 17 has the codes ${marks(lineRows[16])} marked`);
    expect(marks(lineRows[25]) === '|l |> |> |>', `line 26 has the codes ${marks(lineRows[25])} marked`);
    expect(marks(lineRows[20]) === '|l |hl1', `line 21 has the codes ${marks(lineRows[20])} marked`);
    await screenshot(page, 'side-by-side.png', '#view');
    await audit(page, 'the side-by-side view');
    await page.keyboard.press('Escape');
    const back = await page.evaluate(() => ({ open: document.getElementById('view').open,
                                              focused: document.activeElement.getAttribute('aria-label') }));
    expect(!back.open, 'Escape did not close the view');
    expect(back.focused === 'Show book.txt and book.bru side by side', `Escape put the focus on ${back.focused}`);
    // A warning given several times lists the lines that hold its tag,
    // each of which shows that line side by side.
    const repeats = markupResults.find((r) => r.title === 'repeats.txt → repeats.bru');
    const warningText = await page.$eval(`#${repeats.id} .messages li.warning`, (li) => li.textContent);
    expect(/^Line 1: Tag <q> is not in the tag table; .* \(4 times\) Show the line List its lines$/.test(warningText),
           `the warning says: ${warningText}`);
    await page.click(`#${repeats.id} .messages li.warning button.line-link:nth-of-type(2)`);
    await page.waitForFunction((id) => /Lines that hold <q>: 1, 3, 5\.$/.test(document.querySelector(`#${id} .messages li.warning`).textContent),
                               { timeout: 10000 }, repeats.id);
    await page.click(`#${repeats.id} .messages li.warning span button.line-link:nth-of-type(2)`);
    await page.waitForSelector('#view[open] table.lines');
    const focusedRow = await page.evaluate(() => document.activeElement.id);
    expect(focusedRow === 'view-line-3', `the line button put the focus on ${focusedRow}`);
    // The line the warning names is highlighted, with the warning beside it.
    const warnedRows = await page.$$eval('#view tbody tr.warned', (rows) => rows.map((row) => row.textContent));
    expect(warnedRows.length > 0 && warnedRows.every((text) => /Tag <q> is not in the tag table/.test(text)),
           `the highlighted rows: ${JSON.stringify(warnedRows)}`);
    await page.keyboard.press('Escape');
  });

  await check('the round-trip check on the sample shows exactly the lines that came back different', async () => {
    const book = markupResults.find((r) => r.title === 'book.txt → book.bru');
    await page.click(`#${book.id} .actions button:nth-child(3)`);
    await page.waitForFunction(() => /came back/.test(document.querySelector('#view .state')?.textContent || ''),
                               { timeout: 60000 });
    const changes = await page.$$eval('#view tbody tr', (rows) => rows.map((row) => {
      // A cell's line as it is: the marks of blanks at its end taken off.
      const text = (cell) => {
        const copy = cell.cloneNode(true);
        for (const mark of copy.querySelectorAll('.end-blanks, .visually-hidden')) mark.remove();
        return copy.textContent;
      };
      return { where: row.cells[0].textContent, was: text(row.cells[1]), came: text(row.cells[2]) };
    }));
    const bytes = byName.get('book.txt').bytes;
    const codedBook = runNative('mark2code', ['book.txt', 'book.bru'], 'book.txt', bytes).files['book.bru'];
    const back = runNative('code2mark', ['book.bru', 'book.htm'], 'book.bru', codedBook).files['book.htm'];
    const trim = (line) => line.replace(/[ \t]+$/, '');
    const backLines = new Set(back.toString('latin1').split('\r\n').map(trim));
    const bookLines = bytes.toString('latin1').split('\n').filter(Boolean);
    const changedLines = new Set(changes.flatMap((c) => c.was.split('\n')));
    expect(changes.length > 0, 'no difference shown');
    for (const line of bookLines) {
      expect(changedLines.has(line) || backLines.has(trim(line)), `"${line}" came back different but is not shown`);
    }
    for (const change of changes) {
      for (const line of change.came.split('\n')) {
        const text = line === '(an empty line)' ? '' : line;
        expect(line.startsWith('(nothing') || backLines.has(trim(text)), `"${line}" is not in the file that came back`);
      }
    }
    expect(changes.some((c) => c.was.includes('<li 2>the bottom hinge;') &&
                               c.came.split('\n').some((line) => line.trim() === 'the bottom hinge;')),
           'the repeated <li 2> that came back without its tag is not shown');
    await screenshot(page, 'round-trip.png', '#view');
    // Where the rules say why a line came back different, the view says it,
    // apart from the other differences.
    const why = await page.evaluate(() => Array.from(document.querySelectorAll('#view h3'), (h) => h.textContent));
    expect(why.includes('Other differences'), `the view's parts: ${why}`);
    await audit(page, 'the round-trip view');
    await page.click('#close-view');
    const focusedNow = await page.evaluate(() => document.activeElement.getAttribute('aria-label'));
    expect(focusedNow === 'Round-trip check of book.txt', `closing the view put the focus on ${focusedNow}`);
  });

  await check('the round trip says why a line came back different where the rules explain it, blanks made visible', async () => {
    const explain = await openPage();
    const book = writeInput('explained.txt', Buffer.from('<p para>one\n<p para>two\n<h1>Title\n<p para>a <i>word</i> here\n<p para>end   \n'));
    await addFiles(explain, [book]);
    const [result] = await resultsOf(explain);
    await explain.click(`#${result.id} .actions button:nth-child(3)`);
    const reasons = async () => {
      await explain.waitForFunction(() => /came back/.test(document.querySelector('#view .state')?.textContent || ''),
                                    { timeout: 60000 });
      return explain.$$eval('#view tbody tr', (rows) => rows.map((row) => Array.from(row.cells, (c) => c.textContent)));
    };
    const rows = await reasons();
    const reasonOf = (where) => (rows.find((row) => row[0] === where) || [])[3] || '';
    expect(/The leading tag <p para> repeats the tag of the line before/.test(reasonOf('Line 2')), JSON.stringify(rows));
    expect(/Tag <i> is not in the tag table; it came back as <title>/.test(reasonOf('Line 4')), JSON.stringify(rows));
    expect(rows.some((row) => row[0] === 'After line 0' && row.length === 3), `the added line is not among the others: ${JSON.stringify(rows)}`);
    await explain.click('#count-end-blanks');
    await explain.evaluate(() => { document.querySelector('#view .state').textContent = ''; });
    await explain.click('#view-body p button');
    const counted = await reasons();
    const end = counted.find((row) => row[0] === 'Line 5') || [];
    expect(/end···/.test(end[2] || '') && /Blanks at the end of the line/.test(end[3] || ''), JSON.stringify(counted));
    await screenshot(explain, 'round-trip-explained.png', '#view');
    await audit(explain, 'the round trip with its reasons');
    await explain.close();
  });

  await check('coded text to markup text: every downloaded file is the native build\'s, byte for byte', async () => {
    // A page of its own, so its screenshot shows this direction alone.
    await page.close();
    page = await openPage();
    await convertAndCompare(page, 'code2mark', false, codedFiles);
    await screenshot(page, 'results-coded-to-markup.png');
  });

  await check('coded text to markup text keeping every leading tag: every downloaded file is the native build\'s', async () => {
    await convertAndCompare(page, 'code2mark', true, codedFiles);
  });


  await check('a folder dropped or chosen is converted book by book, its folder names kept in the zip; a folder the browser lets the page not read ends as one result that says what to do', async () => {
    const folder = path.join(inputs, 'chapters');
    fs.mkdirSync(path.join(folder, 'part two'), { recursive: true });
    fs.writeFileSync(path.join(folder, 'one.txt'), byName.get('book.txt').bytes);
    fs.writeFileSync(path.join(folder, 'part two', 'two.txt'), byName.get('crlf.txt').bytes);
    fs.writeFileSync(path.join(folder, 'part two', 'one.txt'), byName.get('tags.txt').bytes);
    const wanted = ['chapters/one.txt → chapters/one.bru', 'chapters/part two/one.txt → chapters/part two/one.bru',
                    'chapters/part two/two.txt → chapters/part two/two.bru', 'book.txt → book.bru'];
    // A browser that gives a dropped folder only as entries, which a page
    // opened from its folder cannot read (Chromium says EncodingError).
    const entriesOnly = await openPage(pageUrl, browser, () => { delete DataTransferItem.prototype.getAsFileSystemHandle; });
    await dropPaths(entriesOnly, [folder]);
    await allEnded(entriesOnly, 1, 30000);
    const [dropped] = await resultsOf(entriesOnly);
    expect(dropped.title === 'chapters' && dropped.state === 'refused' &&
           /a folder: drop the books inside it/.test(dropped.messages.join(' ')),
           `the dropped folder is ${JSON.stringify(dropped)}`);
    await entriesOnly.close();
    // Dropped by the browser's own drag and drop: read through its handle.
    const drop = await openPage();
    drop.on('dialog', (dialog) => dialog.accept());
    await dropPaths(drop, [folder]);
    await allEnded(drop, 3, 60000);
    const droppedResults = await resultsOf(drop);
    expect(droppedResults.map((r) => r.title).join('|') === wanted.slice(0, 3).join('|'),
           `the dropped folder gave ${droppedResults.map((r) => r.title).join(', ')}`);
    const droppedTwo = await downloadResult(drop, droppedResults[2], 'two.bru');
    expect(same(droppedTwo, runNative('mark2code', ['two.txt', 'two.bru'], 'two.txt', byName.get('crlf.txt').bytes).files['two.bru']),
           'chapters/part two/two.bru of the dropped folder differs from the native build\'s');
    await drop.click('#clear');
    await (await drop.$('#folder-input')).uploadFile(folder);
    await allEnded(drop, 3, 60000);
    await addFiles(drop, [path.join(inputs, 'book.txt')]);
    const titles = (await resultsOf(drop)).map((r) => r.title);
    expect(titles.join('|') === wanted.join('|'), `the folder and the book gave ${titles.join(', ')}`);
    const status = await drop.$eval('#status', (live) => live.textContent);
    expect(status === 'All done: 4 of 4 files converted, 1 with warnings.', `the status says: ${status}`);
    await saveZip(drop);
    const zip = fflate.unzipSync(new Uint8Array(await nextDownload('chapters (converted).zip', 'download all')));
    const native = (name, from) => runNative('mark2code', [name, name.replace('.txt', '.bru')], name, from)
      .files[name.replace('.txt', '.bru')];
    expect(Object.keys(zip).sort().join('|') ===
           ['book.bru', 'chapters/one.bru', 'chapters/part two/one.bru', 'chapters/part two/two.bru'].join('|'),
           `the zip holds ${Object.keys(zip).join(', ')}`);
    expect(same(zip['chapters/part two/two.bru'], native('two.txt', byName.get('crlf.txt').bytes)) &&
           same(zip['chapters/part two/one.bru'], native('one.txt', byName.get('tags.txt').bytes)),
           'a book of the folder differs from the native build\'s');
    await drop.close();
  });

  await check('a book deleted and one changed before their turn end as not readable, with the browser\'s reason', async () => {
    const late = await openPage();
    const sample = byName.get('book.txt').bytes;
    const book = Buffer.concat(Array(Math.ceil(20 * 1024 * 1024 / sample.length)).fill(sample));
    const paths = [1, 2, 3, 4].map((n) => writeInput(`big ${n}.txt`, book));
    paths.push(writeInput('gone.txt', sample), writeInput('grown.txt', sample));
    await (await late.$('#file-input')).uploadFile(...paths);
    await late.waitForFunction(() => document.querySelectorAll('.result').length === 6 &&
                                     /Waiting/.test(document.querySelector('.result:last-child .state').textContent),
                               { timeout: 30000 });
    fs.rmSync(paths[4]);
    fs.appendFileSync(paths[5], 'more\n');
    await allEnded(late, 6, 180000);
    const results = await resultsOf(late);
    for (const result of results.slice(4)) {
      expect(result.state === 'refused', `${result.title} is ${result.state}`);
      expect(/could not be read to the end.*The browser said: Not(Found|Readable)Error/.test(result.messages.join(' ')),
             `${result.title} says: ${result.messages.join(' ')}`);
    }
    const status = await late.$eval('#status', (live) => live.textContent);
    expect(status === 'All done: 4 of 6 files converted, 2 not converted.', `the status says: ${status}`);
    await late.close();
  });

  await check('a batch of 50 books: a summary with a link to each, a view opened where the person is, Escape closes it', async () => {
    const batch = await openPage();
    const names = [];
    for (let n = 1; n <= 50; n++) {
      const bytes = n % 10 === 0 ? byName.get('book.docx').bytes : n % 7 === 0 ? byName.get('tags.txt').bytes :
        byName.get('crlf.txt').bytes;
      names.push(writeInput(`batch ${String(n).padStart(2, '0')}${n % 10 === 0 ? '.docx' : '.txt'}`, bytes));
    }
    await addFiles(batch, names);
    const summary = await batch.$$eval('#summary li', (items) => items.map((li) => ({
      text: li.textContent, links: Array.from(li.querySelectorAll('a'), (a) => a.getAttribute('href')) })));
    expect(summary.length === 3 && /^Converted \(38\)/.test(summary[0].text) &&
           /^Converted with warnings \(7\)/.test(summary[1].text) && /^Not converted \(5\)/.test(summary[2].text),
           `the summary says: ${summary.map((g) => g.text.slice(0, 40)).join(' / ')}`);
    const links = summary.flatMap((g) => g.links);
    expect(links.length === 50, `${links.length} links`);
    for (const link of links) expect(await batch.$(link), `${link} leads nowhere`);
    await batch.evaluate(() => window.scrollTo(0, 0));
    // The top of the results: the heading, the status, the summary and the
    // batch's buttons.
    const top = await batch.evaluate(() => {
      const from = document.getElementById('results-heading').getBoundingClientRect();
      const to = document.getElementById('zip-ready').getBoundingClientRect();
      return { x: 0, y: from.top + window.scrollY - 8, width: 1000, height: to.bottom - from.top + 16 };
    });
    await batch.screenshot({ path: path.join(shots, 'batch-summary-50.png'), clip: top, captureBeyondViewport: true });
    await audit(batch, 'the summary of 50 books');
    // The last card's side by side, opened from the bottom of the page.
    const last = (await resultsOf(batch)).filter((r) => r.buttons.includes('Side by side')).pop();
    await batch.$eval(`#${last.id}`, (card) => card.scrollIntoView());
    await batch.click(`#${last.id} .actions button:nth-child(2)`);
    await batch.waitForSelector('#view[open] table.lines');
    const place = await batch.evaluate(() => {
      const box = document.getElementById('view').getBoundingClientRect();
      return { top: box.top, bottom: box.bottom, height: window.innerHeight, focused: document.activeElement.id };
    });
    expect(place.top >= 0 && place.top < place.height && place.focused === 'view-heading',
           `the view stands at ${place.top}..${place.bottom} of a window of ${place.height}, focus on ${place.focused}`);
    // The window as the person sees it, scrolled to the bottom of the list.
    await batch.screenshot({ path: path.join(shots, 'view-from-bottom.png') });
    // No line runs out of its cell.
    const broken = await batch.$$eval('#view tbody td', (cells) => cells.filter((cell) => cell.scrollWidth > cell.clientWidth + 1).length);
    expect(broken === 0, `${broken} cells overflow`);
    await batch.keyboard.press('Escape');
    const focused = await batch.evaluate(() => document.activeElement.getAttribute('aria-label'));
    expect(focused === `Show ${last.title.split(' → ')[0]} and ${last.title.split(' → ')[1]} side by side`,
           `Escape put the focus on ${focused}`);
    await batch.close();
  });

  await check('Stop ends the running and the waiting books; leaving asks first; clearing takes the results away', async () => {
    const controls = await openPage();
    await controls.bringToFront();
    const sample = byName.get('book.txt').bytes;
    const book = Buffer.concat(Array(Math.ceil(20 * 1024 * 1024 / sample.length)).fill(sample));
    const paths = [1, 2, 3, 4, 5, 6].map((n) => writeInput(`stop ${n}.txt`, book));
    await (await controls.$('#file-input')).uploadFile(writeInput('small.txt', sample), ...paths);
    await controls.waitForFunction(() => document.querySelectorAll('.result').length === 7 &&
                                         document.querySelector('.result.converted, .result.warned'), { timeout: 30000 });
    await controls.click('#stop');
    await allEnded(controls, 7, 30000);
    const results = await resultsOf(controls);
    const stopped = results.filter((r) => r.stateLine === 'Not converted: stopped.');
    expect(stopped.length >= 2, `${stopped.length} stopped: ${results.map((r) => r.stateLine).join(' / ')}`);
    expect(results.every((r) => /converted|warned/.test(r.state) || r.stateLine === 'Not converted: stopped.'),
           results.map((r) => r.stateLine).join(' / '));
    // Leaving with a file not downloaded asks; clearing asks, then empties.
    const asked = [];
    controls.on('dialog', async (dialog) => {
      asked.push(dialog.type());
      if (dialog.type() === 'beforeunload') await dialog.dismiss(); else await dialog.accept();
    });
    await controls.click('#clear');
    expect(await controls.$$eval('.result', (items) => items.length) === 0, 'the results are still there');
    expect(asked.includes('confirm'), `asked: ${asked}`);
    await controls.click('#try-sample');
    await allEnded(controls, 1, 30000);
    await controls.close({ runBeforeUnload: true });
    for (let waited = 0; waited < 5000 && !asked.includes('beforeunload'); waited += 100) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    expect(asked.includes('beforeunload'), `leaving asked nothing (${asked})`);
    await controls.close();
  });

  await check('a running round-trip check ends with "Stop the check", with Stop, and when its view is closed', async () => {
    const checks = await openPage();
    await checks.bringToFront();
    const sample = byName.get('book.txt').bytes;
    const book = Buffer.concat(Array(Math.ceil(50 * 1024 * 1024 / sample.length)).fill(sample));
    await chooseDirection(checks, 'mark2code', false);
    await (await checks.$('#file-input')).uploadFile(writeInput('checked.txt', book));
    await allEnded(checks, 1, 120000);
    const [result] = await resultsOf(checks);
    const workers = () => checks.workers().length;
    const running = async () => {
      await checks.waitForFunction(() => document.querySelector('#view-body progress').value > 0, { timeout: 60000 });
      expect(workers() === 1, `${workers()} workers while the check runs`);
    };
    const ended = async (how) => {
      for (let waited = 0; waited < 5000 && workers() > 0; waited += 50) await new Promise((resolve) => setTimeout(resolve, 50));
      expect(workers() === 0, `${how} left ${workers()} workers running`);
    };
    await checks.click(`#${result.id} button[aria-label="Round-trip check of checked.txt"]`);
    await running();
    await checks.click('#view-body button::-p-text(Stop the check)');
    await ended('"Stop the check"');
    const said = await checks.$eval('#view-body [aria-live]', (box) => box.textContent);
    expect(said === 'The round-trip check was stopped before it ended.', `the view says: ${said}`);
    expect(/stopped/.test(await checks.$eval('#status', (live) => live.textContent)), 'the status region said nothing');
    // Stop on the page ends the check as it ends a conversion.
    await checks.click('#view-body button::-p-text(Check again)');
    await running();
    await checks.evaluate(() => document.getElementById('stop').click());
    await ended('Stop');
    // Closing the view ends a check nobody waits for.
    await checks.click('#view-body button::-p-text(Check again)');
    await running();
    await checks.keyboard.press('Escape');
    await ended('closing the view');
    await checks.close();
  });

  await check('the page as one file carries the sample book its link offers', async () => {
    const oneFile = path.join(scratch, 'one-file.html');
    execFileSync(process.execPath, [path.join(root, 'scripts', 'page_file.mjs'), pageDir, oneFile]);
    const single = await openPage('file://' + oneFile);
    const help = await single.$eval('#drop-zone p.help', (p) => p.textContent);
    expect(!/in this folder/.test(help), `the page says: ${help}`);
    await single.click('#drop-zone p.help a');
    const bytes = await nextDownload('book.txt', 'clicking the sample link of the page as one file');
    expect(same(bytes, fs.readFileSync(path.join(root, 'samples', 'book.txt'))), 'the sample downloaded is not samples/book.txt');
    await single.close();
  });

  // The rows of the open side-by-side view: the row's label, and the lines
  // of its coded and its markup cell (a cell of several lines holds a block
  // a line), without the words for screen readers.
  const viewRowsOf = (page) => page.$$eval('#view tbody tr[id]', (all) => all.map((row) => {
    const linesOf = (cell) => {
      const copy = cell.cloneNode(true);
      copy.querySelectorAll('.visually-hidden').forEach((hidden) => hidden.remove());
      const blocks = copy.querySelectorAll('div.line');
      return blocks.length > 0 ? Array.from(blocks, (block) => block.textContent) : [copy.textContent];
    };
    return { id: row.id, label: row.cells[0].textContent, coded: linesOf(row.cells[1]), markup: linesOf(row.cells[2]),
             warned: row.classList.contains('warned') };
  }));

  await check('side by side for coded text to markup text shows the coded lines of each element beside the markup lines it became', async () => {
    const back = await openPage();
    const file = coded('book.txt');
    await chooseDirection(back, 'code2mark', false);
    await addFiles(back, [writeInput(file.name, file.bytes)]);
    const [result] = await resultsOf(back);
    await back.click(`#${result.id} .actions button:nth-child(2)`);
    await back.waitForSelector('#view[open] table.lines');
    const rows = await viewRowsOf(back);
    const native = runNative('code2mark', ['book.bru', 'book.htm'], 'book.bru', file.bytes).files['book.htm'];
    const codedLines = file.bytes.toString('utf8').split('\r\n').slice(0, -1);
    const markupLines = native.toString('utf8').split('\r\n').slice(0, -1);
    const shown = (lines) => JSON.stringify(lines.map((line) => line.replace(/ +$/, '')));
    // Every line of both files once, in order, however the rows group them.
    expect(shown(rows.flatMap((row) => row.coded)) === shown(codedLines), 'the coded lines shown are not the book\'s');
    expect(shown(rows.flatMap((row) => row.markup)) === shown(markupLines), 'the markup lines shown are not book.htm\'s');
    // Elements of the sample, each beside what it became: a heading alone;
    // a paragraph holding a style of its own on one coded line; a paragraph
    // with its list and the page number after it; a paragraph with its table.
    const rowOf = (start) => rows.find((row) => row.coded[0].startsWith(start));
    const lineOf = (start) => codedLines.findIndex((line) => line.startsWith(start)) + 1;
    const expected = [
      { start: '|es~h2. A Morning Walk', coded: 1, markup: ['<h2>A Morning Walk'] },
      { start: '|es~para. Her grandmother', coded: 1,
        markup: ['Her grandmother called it   <french>le petit jardin</french>, the little garden.'] },
      { start: '|es~para. On her walk', coded: 7,
        markup: ['<p para>On her walk she checked the things she always checked:', '<li>the gate, which stuck in wet weather;',
                 '<li 2>the top hinge;', 'the bottom hinge;', '<li>the rain barrel;',
                 'the beans, which grew faster than anything else. <pg-num> 3'] },
      { start: '|es~para. She kept a table', coded: 7, markup: 3 },
    ];
    for (const { start, coded: count, markup } of expected) {
      const row = rowOf(start);
      const from = lineOf(start);
      expect(row && row.label === (count === 1 ? String(from) : `${from}–${from + count - 1}`) &&
             row.coded.length === count, `the row of ${start}: ${JSON.stringify(row)}`);
      expect(typeof markup === 'number' ? row.markup.length === markup && row.markup[1].startsWith('<table>')
             : shown(row.markup) === shown(markup), `beside ${start}: ${JSON.stringify(row.markup)}`);
    }
    await screenshot(back, 'side-by-side-coded-to-markup.png', '#view');
    await audit(back, 'the side-by-side view of coded text to markup text');
    await back.keyboard.press('Escape');
    // A warning on a coded line within an element shows that element's row,
    // highlighted.
    const periods = byName.get('periods.bru');
    await addFiles(back, [writeInput(periods.name, periods.bytes)]);
    const warned = (await resultsOf(back)).find((r) => r.title.startsWith('periods.bru'));
    await back.click(`#${warned.id} button[aria-label="Show line 3 side by side"]`);
    await back.waitForSelector('#view[open] table.lines');
    const focused = await back.evaluate(() => document.activeElement.id);
    const [row] = await viewRowsOf(back);
    expect(focused === 'view-line-1' && row.label === '1–4' && row.warned, `focus on ${focused}, the first row ${JSON.stringify(row)}`);
    await back.close();
  });

  await check('code2mark\'s map of markup lines to coded lines does not depend on where blocks or slices end', async () => {
    // The sample's coded text 3,000 times over (3 MB, many blocks of the
    // passes): each copy is mapped as the copy alone, shifted by its lines.
    const converter = require('../page/converter.js');
    const module = await require(path.join(root, 'build', 'web-wasm', 'web', 'brailletext_web.js'))();
    const one = coded('book.txt').bytes;
    const lines = one.toString('latin1').split('\r\n').length - 1;
    const mapOf = (bytes, slice) => converter.runInFolder(module, 'code2mark', ['b.bru', 'b.htm'],
      converter.memoryFiles(module, new Map([['b.bru', new Uint8Array(bytes)]]), slice)).lineMap;
    const alone = mapOf(one);
    const copies = 3000;
    for (const slice of [4093, 1048576]) {
      const map = mapOf(Buffer.concat(Array(copies).fill(one)), slice);
      // Each copy's lines past its first, whose blank first line joins the
      // element before it; the copies before the last one.
      const each = alone.length / 2 - 2;
      const wrong = [];
      for (let copy = 1; copy < copies - 1; copy++) {
        for (let line = 1; line <= each; line++) {
          const at = 2 * (copy * each + line);
          if (map[at] !== alone[2 * line] + copy * lines || map[at + 1] !== alone[2 * line + 1] + copy * lines) {
            wrong.push(`copy ${copy}, line ${line}: ${map[at]}–${map[at + 1]}`);
          }
        }
      }
      expect(map.length === 2 * (copies * each + 2) && wrong.length === 0,
             `slices of ${slice}: ${map.length / 2} lines mapped; ${wrong.slice(0, 5).join(', ')}`);
    }
  });

  await check('the whole page works by keyboard alone: direction, option, choosing a file, download', async () => {
    const keys = await openPage();
    // Keys go to the page in front, as to the window a person works in.
    await keys.bringToFront();
    const file = coded('book.txt');
    writeInput(file.name, file.bytes);
    const focused = () => keys.evaluate(() => document.activeElement.id || document.activeElement.textContent);
    await keys.keyboard.press('Tab');
    expect(await focused() === 'Skip to the results', `first is ${await focused()}`);
    await keys.keyboard.press('Tab');
    expect(await focused() === 'to-coded', `then ${await focused()}`);
    await keys.keyboard.press('ArrowDown');
    expect(await keys.$eval('#to-markup', (radio) => radio.checked), 'the arrow key did not choose coded text to markup text');
    await keys.keyboard.press('Tab');
    expect(await focused() === 'keep-tags', `then ${await focused()}`);
    await keys.keyboard.press('Space');
    await keys.keyboard.press('Tab');
    expect(await focused() === 'choose-files', `then ${await focused()}`);
    // The file chooser is caught once the browser has been told to, which
    // a round trip to the page makes sure of before the key is pressed.
    const chooserShown = keys.waitForFileChooser({ timeout: 20000 });
    await keys.evaluate(() => document.activeElement.id);
    await keys.keyboard.press('Enter');
    const chooser = await chooserShown;
    await chooser.accept([path.join(inputs, file.name)]);
    await keys.waitForSelector('.result.converted, .result.warned, .result.refused', { timeout: 60000 });
    const status = await keys.$eval('#status', (live) => live.textContent);
    expect(/book\.bru converted to book\.htm|All done: 1 of 1 file converted/.test(status), `the live region says: ${status}`);
    let presses = 0;
    while (await focused() !== 'Download book.htm') {
      expect(++presses < 30, 'the download button is not in the focus order');
      await keys.keyboard.press('Tab');
    }
    await screenshot(keys, 'keyboard.png');
    await keys.keyboard.press('Enter');
    const bytes = await nextDownload('book.htm', 'Enter on the download button');
    const native = runNative('code2mark', ['book.bru', 'book.htm', 'all'], 'book.bru', file.bytes);
    expect(same(bytes, native.files['book.htm']), 'book.htm differs from the native build\'s (with all)');
    await keys.close();
  });

  // Converts a large book in a page of its own, watching every frame the
  // page draws and how the progress bar stands then, and asking the page
  // questions while it converts.
  async function convertLarge(program, name, book) {
    // Slices of 1 MB, so that a book of 50 MB is read in many of them.
    const big = await openPage(pageUrl + '?slice=1048576');
    writeInput(name, book);
    await chooseDirection(big, program, false);
    await big.evaluate(() => {
      self.seen = { frames: 0, longest: 0, progress: [] };
      let last = performance.now();
      const frame = (now) => {
        self.seen.frames++;
        self.seen.longest = Math.max(self.seen.longest, now - last);
        last = now;
        const bar = document.querySelector('.result progress');
        if (bar && !bar.hidden) self.seen.progress.push(bar.value);
        if (!document.querySelector('.result.converted, .result.warned, .result.refused')) requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    });
    const started = Date.now();
    await (await big.$('#file-input')).uploadFile(path.join(inputs, name));
    let answered = 0;
    let shot = false;
    while (!(await big.$('.result.converted, .result.warned, .result.refused'))) {
      answered++;
      // The progress bar part way, as a person sees it.
      if (!shot && await big.evaluate(() => {
        const bar = document.querySelector('.result progress');
        return Boolean(bar && !bar.hidden && bar.value > 0.2 && bar.value < 0.8);
      })) {
        await screenshot(big, `large-book-${program}-converting.png`, '.result');
        shot = true;
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    const seconds = (Date.now() - started) / 1000;
    const seen = await big.evaluate(() => self.seen);
    const between = new Set(seen.progress.filter((value) => value > 0 && value < 1));
    console.log(`    figure: ${program}, ${(book.length / 1048576).toFixed(1)} MB in ${seconds.toFixed(1)} s, ` +
                `${seen.frames} frames drawn, the longest gap between two ${seen.longest.toFixed(0)} ms, ` +
                `${between.size} progress values between 0 and 1, ${answered} questions answered`);
    expect(between.size >= 2, `the progress bar stood at ${Array.from(new Set(seen.progress))}`);
    expect(seen.frames >= 2, 'the page drew no frame while converting');
    const [result] = await resultsOf(big);
    const outputName = result.title.split(' → ')[1];
    const bytes = await downloadResult(big, result, outputName);
    const native = runNative(program, [name, outputName], name, book);
    expect(same(bytes, native.files[outputName]), `${outputName} differs from the native build's`);
    await screenshot(big, `large-book-${program}.png`);
    await big.close();
    return native.files[outputName];
  }

  await check('a book of 50 MB converts in both directions with the page answering and its progress bar moving', async () => {
    const sample = byName.get('book.txt').bytes;
    const book = Buffer.concat(Array(Math.ceil(50 * 1024 * 1024 / sample.length)).fill(sample));
    const codedBook = await convertLarge('mark2code', 'big.txt', book);
    await convertLarge('code2mark', 'big.bru', codedBook);
  });

  await check('books of 100 MB convert in both directions, and a round trip is checked, with the converters\' memory held to 256 MB', async () => {
    // V8 lets no WebAssembly memory of this browser grow past 4,096 pages
    // of 64 KB: a page that held a whole book in the converters' memory,
    // with the files made from it, could not convert a book of 100 MB (it
    // stopped with a bare number, as it did on books of 300 MB without the
    // limit). Slices of 1 MB.
    const held = await launchChromium('profile-256-mb', ['--js-flags=--wasm-max-mem-pages=4096']);
    try {
      const sample = byName.get('book.txt').bytes;
      const book = Buffer.concat(Array(Math.ceil(100 * 1024 * 1024 / sample.length)).fill(sample));
      const codedBook = runNative('mark2code', ['held.txt', 'held.bru'], 'held.txt', book).files['held.bru'];
      const page = await openPage(pageUrl + '?slice=1048576', held);
      for (const [program, name, bytes] of [['mark2code', 'held.txt', book], ['code2mark', 'held.bru', codedBook]]) {
        await chooseDirection(page, program, false);
        const first = (await resultsOf(page)).length;
        await (await page.$('#file-input')).uploadFile(writeInput(name, bytes));
        await allEnded(page, first + 1, 240000);
        const result = (await resultsOf(page))[first];
        expect(/converted|warned/.test(result.state), `${name}: ${result.stateLine} ${result.messages.join(' ')}`);
        const outputName = outputOf(result, program);
        const native = runNative(program, [name, outputName], name, bytes).files[outputName];
        expect(same(await downloadResult(page, result, outputName), native), `${outputName} differs from the native build's`);
        if (program === 'mark2code') {
          await page.click(`#${result.id} button[aria-label="Round-trip check of ${name}"]`);
          await page.waitForFunction(() => !/Checking/.test(document.querySelector('#view-body [aria-live]').textContent),
                                     { timeout: 240000 });
          const answer = await page.$eval('#view-body [aria-live]', (box) => box.textContent);
          expect(/came back different|came back as it was/.test(answer), `the round trip says: ${answer.slice(0, 200)}`);
          await page.keyboard.press('Escape');
        }
      }
      await page.close();
    } finally {
      await held.close();
    }
  });

  await check('the page served by a static web server converts the sample as from its folder', async () => {
    const server = await serveFolder(path.join(root, 'build', 'web'));
    servedAt = `http://127.0.0.1:${server.address().port}/`;
    try {
      const served = await openPage(servedAt + 'index.html');
      await served.click('#try-sample');
      await served.waitForSelector('.result.converted, .result.warned, .result.refused', { timeout: 60000 });
      const [result] = await resultsOf(served);
      const bytes = await downloadResult(served, result, 'book.bru');
      const native = runNative('mark2code', ['book.txt', 'book.bru'], 'book.txt', byName.get('book.txt').bytes);
      expect(same(bytes, native.files['book.bru']), 'book.bru differs from the native build\'s');
      await served.close();
    } finally {
      server.close();
    }
  });

  await check('no page asked for anything from elsewhere: no fonts, scripts or styles from the network', () => {
    expect(requestsSeen > 0, 'no request of any page was seen');
    expect(fromElsewhere.length === 0, `asked for: ${fromElsewhere.slice(0, 10).join(', ')}`);
  });

  await browser.close();
  fs.rmSync(scratch, { recursive: true, force: true });
  console.log(`Web page in Chromium: ${failed() === 0 ? 'every check passed' : failed() + ' checks failed'}; screenshots in ${shots}`);
  process.exit(failed() === 0 ? 0 : 1);
}

main().catch(async (error) => {
  console.log(`FAILED: the web page in Chromium: ${error.stack || error}`);
  if (browser) await browser.close().catch(() => {});
  process.exit(1);
});
