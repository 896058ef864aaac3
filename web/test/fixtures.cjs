// What the web page's tests feed both builds: the cases of the tables under
// tests/cases/, the sample book, and files of the shapes that matter (line
// ends, Ctrl-Z, zero bytes, bytes of 128 and more, refused kinds, warnings,
// long lines, names in other letters); and a run of the native build on a
// file in a folder of its own, to hold the WebAssembly build to.
'use strict';
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const root = path.join(__dirname, '..', '..');

// The stand-ins of the tables: \r, \t, \s, \0, \xHH, \\; a line ending in
// an odd run of backslashes has no line feed.
function decodeLine(line, where) {
  let out = '';
  for (let i = 0; i < line.length; i++) {
    const c = line[i];
    if (c !== '\\') { out += c; continue; }
    const e = line[++i];
    if (e === 'r') out += '\r';
    else if (e === 't') out += '\t';
    else if (e === 's') out += ' ';
    else if (e === '0') out += '\0';
    else if (e === '\\') out += '\\';
    else if (e === 'x') { out += String.fromCharCode(parseInt(line.substr(i + 1, 2), 16)); i += 2; }
    else throw new Error(`${where}: unknown escape \\${e}`);
  }
  return out;
}

// The cases of one table: { heading, line, options, input } with the input
// as bytes.
function readCaseTable(file) {
  const cases = [];
  let state = 'outside';
  let optionsAllowed = false;
  fs.readFileSync(file, 'latin1').split('\n').forEach((line, index) => {
    const where = `${path.basename(file)}:${index + 1}`;
    if (state === 'outside') {
      if (line.startsWith('## ')) {
        cases.push({ heading: line.slice(3), line: index + 1, options: '', input: '', where });
        state = 'input';
        optionsAllowed = true;
      }
      return;
    }
    if (optionsAllowed && line.startsWith('@ ')) {
      cases[cases.length - 1].options = line.slice(2);
      optionsAllowed = false;
      return;
    }
    optionsAllowed = false;
    if (line === '----' && state === 'input') { state = 'expected'; return; }
    if (line === '====' && state === 'expected') { state = 'outside'; return; }
    if (state !== 'input') return;
    let run = 0;
    while (run < line.length && line[line.length - 1 - run] === '\\') run++;
    const noLineFeed = run % 2 === 1;
    cases[cases.length - 1].input += decodeLine(noLineFeed ? line.slice(0, -1) : line, where) +
      (noLineFeed ? '' : '\n');
  });
  for (const c of cases) c.input = Buffer.from(c.input, 'latin1');
  return cases;
}

function caseTables() {
  const dir = path.join(root, 'tests', 'cases');
  return fs.readdirSync(dir).filter((name) => name.endsWith('.txt')).sort()
    .map((name) => ({ name, cases: readCaseTable(path.join(dir, name)) }));
}

const crlf = (text) => Buffer.from(text.replace(/\n/g, '\r\n'), 'latin1');
const bytes = (text) => Buffer.from(text, 'latin1');

// Files of the shapes that matter, each { name, bytes, about }.
function shapedFiles() {
  const sample = fs.readFileSync(path.join(root, 'samples', 'book.txt'));
  return [
    { name: 'book.txt', bytes: sample, about: 'the sample book' },
    { name: 'crlf.txt', bytes: crlf('<h1>Title\nbody\n<p>one\n<p para>two'), about: 'CR LF line ends, no last line feed' },
    { name: 'ctrlz.txt', bytes: bytes('<p>one\ntwo\x1a<p>never\n'), about: 'a Ctrl-Z before the end' },
    { name: 'bytes.txt', bytes: bytes('ab\0cd\nlone\rcr\n\xe9t\xe9 \xff\x80\n<p>last'), about: 'zero bytes, a lone CR, bytes of 128 and more' },
    { name: 'empty.txt', bytes: Buffer.alloc(0), about: 'an empty file' },
    { name: 'coded.bru', bytes: crlf('|es~para. one\n|es~h1. two\x1a|es~para. never'), about: 'coded text with a Ctrl-Z' },
    { name: 'utf16.txt', bytes: bytes('\xff\xfe<\0p\0>\0'), about: 'UTF-16 text' },
    { name: 'book.docx', bytes: bytes('PK\x03\x04\x14\0\x06\0'), about: 'a word-processor file' },
    { name: 'book.pdf', bytes: bytes('%PDF-1.4\n'), about: 'a PDF' },
    { name: 'marked.txt', bytes: bytes('\xef\xbb\xbf<title>A Book\n<h1>One\n'), about: 'a byte-order mark' },
    { name: 'tags.txt', bytes: bytes('<pgnum>1\n<p>a <foo>b</foo> <fran\xe7ais> <x\x01y>\n<t1><t2><t3><t4><t5><t6><t7><t8><t9><t10><t11>\nx\0y\n<p>z\x1arest\n'), about: 'tags not in the tag table, a zero byte and a Ctrl-Z' },
    { name: 'periods.bru', bytes: bytes('|es~para. \x93Stop.\x94 She\nfalling.\xe2\x80\x9d\na\0b\nc\x1ad\n'), about: 'periods before bytes of 128 and more' },
    { name: 'long.txt', bytes: Buffer.concat([bytes('<p>'), Buffer.alloc(20000, 'a'), bytes('\n')]), about: 'a line of 20000 characters' },
    { name: 'Ærø — 目录 ✓.txt', bytes: sample, about: 'a name in other letters' },
    { name: 'zq67.txt', bytes: bytes('|es~para. x\n'), about: 'a book named like a temp file' },
    { name: 'repeats.txt', bytes: bytes('<q>one\n<p>two\n<q>three <q>four\n<p>five\n<q>six\n'), about: 'one warning given several times' },
  ];
}

// The runs made of every input: the command line after the program's name.
function runsOf(name, all) {
  const stem = name.replace(/\.[^.]*$/, '');
  const runs = [
    { program: 'mark2code', args: [name, `${stem}.bru`] },
    { program: 'code2mark', args: [name, `${stem}.htm`] },
  ];
  if (all !== false) runs.push({ program: 'code2mark', args: [name, `${stem}.htm`, 'all'] });
  return runs;
}

function nativeProgram(program) {
  const dir = path.resolve(process.env.NATIVE_BUILD || path.join(root, 'build', 'web-native'));
  return path.join(dir, program, program);
}

// Runs the native program in a fresh folder that holds only the input:
// { status, console, errors, files } with every file the run leaves.
function runNative(program, args, inputName, input) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'web-native-'));
  try {
    fs.writeFileSync(path.join(dir, inputName), input);
    const run = spawnSync(nativeProgram(program), args, { cwd: dir, maxBuffer: 1 << 30 });
    if (run.error) throw run.error;
    const files = {};
    for (const name of fs.readdirSync(dir)) files[name] = fs.readFileSync(path.join(dir, name));
    return { status: run.status, console: run.stdout, errors: run.stderr, files };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// What differs between two runs, for a message; empty when they agree byte
// for byte.
function differences(native, web) {
  const found = [];
  const same = (a, b) => Buffer.compare(Buffer.from(a), Buffer.from(b)) === 0;
  if (native.status !== web.status) found.push(`exit status ${native.status} native, ${web.status} web`);
  if (!same(native.console, web.console)) {
    found.push(`console ${JSON.stringify(Buffer.from(native.console).toString('latin1'))} native, ` +
               `${JSON.stringify(Buffer.from(web.console).toString('latin1'))} web`);
  }
  if (!same(native.errors, web.errors)) {
    found.push(`standard error ${JSON.stringify(Buffer.from(native.errors).toString())} native, ` +
               `${JSON.stringify(Buffer.from(web.errors).toString())} web`);
  }
  const names = Object.keys(native.files).sort().join(', ');
  const webNames = Object.keys(web.files).sort().join(', ');
  if (names !== webNames) found.push(`files [${names}] native, [${webNames}] web`);
  for (const name of Object.keys(native.files)) {
    if (web.files[name] && !same(native.files[name], web.files[name])) found.push(`the bytes of ${name} differ`);
  }
  return found.join('; ');
}

module.exports = { root, caseTables, shapedFiles, runsOf, runNative, differences, nativeProgram };
