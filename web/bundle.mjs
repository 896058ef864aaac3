// Puts the page together in its folder of static files: the page itself,
// the converters' script (the WebAssembly module with its loader, and the
// worker around it, as one text from which the page makes its workers), the
// zip writer, and the sample book, both as a file and inside a script.
//
//   node web/bundle.mjs MODULE_SCRIPT OUT_DIR
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [moduleScript, out] = process.argv.slice(2);
if (!moduleScript || !out) {
  console.error('bundle.mjs: usage: node web/bundle.mjs MODULE_SCRIPT OUT_DIR');
  process.exit(2);
}
const web = dirname(fileURLToPath(import.meta.url));
const page = join(web, 'page');
const read = (path) => readFileSync(path, 'utf8');

mkdirSync(join(out, 'vendor'), { recursive: true });
for (const name of ['index.html', 'page.css', 'page.js', 'lines.js']) {
  copyFileSync(join(page, name), join(out, name));
}

// A browser starts no worker from a file of a folder opened as a page, but
// it does from a text the page holds: the page makes its workers from this.
const worker = [read(moduleScript), read(join(page, 'lines.js')), read(join(page, 'converter.js')),
                read(join(page, 'worker.js'))].join('\n');
writeFileSync(join(out, 'converters.js'),
              '// mark2code and code2mark, built for this page; made by web/bundle.mjs.\n' +
              `self.brailletextWorkerSource = ${JSON.stringify(worker)};\n`);

const sample = readFileSync(join(web, '..', 'samples', 'book.txt'));
copyFileSync(join(web, '..', 'samples', 'book.txt'), join(out, 'book.txt'));
writeFileSync(join(out, 'sample.js'),
              '// The sample book, for the page\'s "Convert the sample book"; made by web/bundle.mjs.\n' +
              `self.brailletextSample = ${JSON.stringify({ name: 'book.txt', base64: sample.toString('base64') })};\n`);

const fflate = join(web, 'node_modules', 'fflate');
copyFileSync(join(fflate, 'umd', 'index.js'), join(out, 'vendor', 'fflate.js'));
copyFileSync(join(fflate, 'LICENSE'), join(out, 'vendor', 'fflate-LICENSE.txt'));
console.log(`bundle.mjs: the page is in ${out}`);
