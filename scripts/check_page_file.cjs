// Opens the web page file of a release as a person who saved it does, from
// file:// in headless Chromium, converts the sample book with it in both
// directions and holds the two downloaded files to the native programs'.
// Prints "ok: ..." or "FAILED: ..." for each check; exits 1 on a failure.
//
//   node scripts/check_page_file.cjs PAGE_FILE SAMPLE
// with REFERENCE_MARK2CODE and REFERENCE_CODE2MARK (the native programs) in
// the environment. Uses the npm packages of web/ (scripts/build_web.sh
// installs them).
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const puppeteer = require(path.join(__dirname, '..', 'web', 'node_modules', 'puppeteer-core'));
const { checks } = require(path.join(__dirname, '..', 'web', 'test', 'checks.cjs'));

const [pageFile, sampleFile] = process.argv.slice(2);
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'page-file-'));
const { check, failed } = checks();

// What the native program makes of FILE, run in a folder of its own.
function native(program, input, inputName, outputName) {
  const folder = fs.mkdtempSync(path.join(scratch, 'native-'));
  fs.writeFileSync(path.join(folder, inputName), input);
  execFileSync(process.env[`REFERENCE_${program.toUpperCase()}`], [inputName, outputName],
               { cwd: folder, stdio: 'ignore' });
  return fs.readFileSync(path.join(folder, outputName));
}

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();
}

async function main() {
  const downloads = path.join(scratch, 'downloads');
  fs.mkdirSync(downloads);
  const browser = await puppeteer.launch({
    executablePath: chromium(),
    headless: true,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', `--user-data-dir=${path.join(scratch, 'profile')}`]
      // Chromium will not start as root without this.
      .concat(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
  });
  const done = new Map();  // suggested name -> guid, once completed
  const names = new Map();
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: downloads, eventsEnabled: true });
  cdp.on('Browser.downloadWillBegin', (event) => names.set(event.guid, event.suggestedFilename));
  cdp.on('Browser.downloadProgress', (event) => {
    if (event.state === 'completed') done.set(names.get(event.guid), event.guid);
  });
  const download = async (name) => {
    for (let waited = 0; waited < 60000; waited += 100) {
      if (done.has(name)) return fs.readFileSync(path.join(downloads, done.get(name)));
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    throw new Error(`no download of ${name}`);
  };
  // Converts one file in the direction chosen and downloads its new file.
  const convert = async (direction, input, name, outputName) => {
    await page.click(direction);
    const before = await page.$$eval('.result', (items) => items.length);
    fs.writeFileSync(path.join(scratch, name), input);
    await (await page.$('#file-input')).uploadFile(path.join(scratch, name));
    await page.waitForFunction((count) => {
      const items = document.querySelectorAll('.result');
      return items.length > count && /converted|warned|refused/.test(items[count].className);
    }, { timeout: 60000 }, before);
    const id = await page.$$eval('.result', (items, count) => items[count].id, before);
    await page.click(`#${id} .actions button:first-child`);
    return download(outputName);
  };

  const sample = fs.readFileSync(sampleFile);
  let opened = false;
  await check(`the page file opens from file:// and its converters start (${path.basename(pageFile)})`, async () => {
    await page.goto('file://' + path.resolve(pageFile));
    await page.waitForSelector('body[data-ready="yes"]', { timeout: 30000 });
    opened = true;
  });
  if (opened) {
    const coded = native('mark2code', sample, 'book.txt', 'book.bru');
    await check('the page file converts the sample into coded text as mark2code does', async () => {
      const bytes = await convert('#to-coded', sample, 'book.txt', 'book.bru');
      if (Buffer.compare(bytes, coded) !== 0) throw new Error('book.bru differs from the native build\'s');
    });
    await check('the page file converts its coded text back into markup text as code2mark does', async () => {
      const bytes = await convert('#to-markup', coded, 'book.bru', 'book.htm');
      if (Buffer.compare(bytes, native('code2mark', coded, 'book.bru', 'book.htm')) !== 0) {
        throw new Error('book.htm differs from the native build\'s');
      }
    });
  }
  await browser.close();
  fs.rmSync(scratch, { recursive: true, force: true });
  process.exit(failed() === 0 ? 0 : 1);
}

main().catch((error) => {
  console.log(`FAILED: the page file check ran to its end\n    ${error && error.stack || error}`);
  process.exit(1);
});
