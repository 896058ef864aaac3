// Makes the web page one file that a person can save and open by a
// double-click: every style sheet and script of the page's folder goes
// inside the page as a data: address (so each script still runs deferred,
// in its order), and a link to another file of the folder (the sample book)
// carries that file with it. The licences of the code it carries are
// written at its end.
//
//   node scripts/page_file.mjs PAGE_FOLDER OUT_FILE
import { existsSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, normalize } from 'node:path';

const [folder, out] = process.argv.slice(2);
if (!folder || !out) {
  console.error('page_file.mjs: usage: node scripts/page_file.mjs PAGE_FOLDER OUT_FILE');
  process.exit(2);
}
const types = { '.css': 'text/css', '.js': 'text/javascript', '.txt': 'text/plain', '.html': 'text/html' };
const typeOf = (name) => types[(name.match(/\.[^.]*$/) || [''])[0]] || 'application/octet-stream';
const local = (name) => !/^[a-z]+:|^#|^\//i.test(name) && existsSync(join(folder, normalize(name)));
const dataAddress = (name) =>
  `data:${typeOf(name)};base64,${readFileSync(join(folder, normalize(name))).toString('base64')}`;

let page = readFileSync(join(folder, 'index.html'), 'utf8');
let inlined = 0;
page = page.replace(/<link rel="stylesheet" href="([^"]+)">/g, (whole, name) => {
  if (!local(name)) return whole;
  inlined++;
  return `<style>\n${readFileSync(join(folder, normalize(name)), 'utf8')}</style>`;
});
page = page.replace(/(<script\b[^>]*\bsrc=")([^"]+)(")/g, (whole, before, name, after) => {
  if (!local(name)) return whole;
  inlined++;
  return before + dataAddress(name) + after;
});
page = page.replace(/(<a\b[^>]*\bhref=")([^"]+)(")/g, (whole, before, name, after) =>
  local(name) ? before + dataAddress(name) + after : whole);
if (inlined === 0) {
  console.error(`page_file.mjs: ${folder}/index.html names no style sheet or script of its folder`);
  process.exit(1);
}
// The licences of the code the folder carries (the zip writer's) go with it.
const vendor = join(folder, 'vendor');
const licences = (existsSync(vendor) ? readdirSync(vendor) : []).filter((name) => /LICENSE/i.test(name))
  .map((name) => readFileSync(join(vendor, name), 'utf8').replace(/--/g, '- -'));
if (licences.length > 0) page += `<!--\n${licences.join('\n')}\n-->\n`;
writeFileSync(out, page);
console.log(`page_file.mjs: the page is one file, ${out}`);
