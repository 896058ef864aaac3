// The one list of what another build (the Windows build under Wine, the
// WebAssembly build) is held to the Linux build on, byte for byte, by
// scripts/compare_builds.cjs: the cases of the tables under tests/cases/,
// the sample book, files of the shapes that matter (line ends, Ctrl-Z, zero
// bytes, bytes of 128 and more, refused kinds, warnings, long lines, names
// in other letters) and runs in folders of their own (command lines,
// folders, temp files in the way); and, for the web page's tests, a run of
// the native build on a file in a folder of its own.
'use strict';
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const root = path.join(__dirname, '..', '..');

// The cases of the tables, read by the tables' one reader: the test
// build's case_table_json (tests/support/), which prints them as JSON with
// one character a byte. Each table { name, cases } with each case
// { heading, line, options, input, where } and the input as bytes.
function caseTables(casesTool) {
  const dir = path.join(root, 'tests', 'cases');
  const tables = fs.readdirSync(dir).filter((name) => name.endsWith('.txt')).sort()
    .map((name) => path.join(dir, name));
  const run = spawnSync(casesTool, tables, { maxBuffer: 1 << 28 });
  if (run.error) throw run.error;
  if (run.status !== 0) throw new Error(`${casesTool}: ${run.stderr}`);
  return JSON.parse(run.stdout.toString()).map(({ table, cases }) => ({
    name: table,
    cases: cases.map((c) => ({ heading: c.heading, line: c.line, options: c.options,
                               input: Buffer.from(c.input, 'latin1'), where: `${table}:${c.line}` })),
  }));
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

// The cases held to the reference build in folders of their own, run in
// turn in one folder each: the runs of a case see the files the runs before
// them left. A case is { name, files, folders, cwd, steps, needsFolders }
// with `files` [name, bytes] pairs, `folders` made before them and `cwd`
// the folder the runs start in; a step is { run: [program, arg...] },
// { write: [name, bytes] }, { mkdir: name } or { rmdir: name }, and one
// marked `needsFolders` (or all of a case so marked) makes or names a
// folder, which a build whose folder holds files only (the page's) leaves
// out.
function folderCases() {
  const sample = fs.readFileSync(path.join(root, 'samples', 'book.txt'));
  const shape = new Map(shapedFiles().map((file) => [file.name, file.bytes]));
  // CR LF written after every line, the last one too (so a last line
  // without a line feed ends in a lone CR).
  const crOnEveryLine = (text) => Buffer.from(text.replace(/\n/g, '\r\n') + '\r', 'latin1');
  const run = (...words) => ({ run: words });
  const inFolders = (step) => ({ ...step, needsFolders: true });
  const cases = [];
  const add = (name, files, steps, more = {}) =>
    cases.push({ name, files, folders: [], cwd: '.', steps, needsFolders: false, ...more });

  add('the sample book there and back', [['book.txt', sample]], [
    run('mark2code', 'book.txt', 'book.bru'), run('code2mark', 'book.bru', 'book2.txt'),
    run('code2mark', 'book.bru', 'book3.txt', 'all'), run('mark2code', 'book2.txt', 'book4.bru')]);
  add('listings', [], [
    ...['?', '??', 'x?y', '???', 'in.txt out.txt ?', 'in.txt out.txt ??'].map((last) => run('mark2code', ...last.split(' '))),
    ...['?', '??', 'in.bru out.txt ?', 'in.bru out.txt x?y'].map((last) => run('code2mark', ...last.split(' '))),
    run('mark2code', '?', 'in.txt', 'out.txt')]);
  const argumentErrors = [];
  for (const [program, input] of [['mark2code', 'in.txt'], ['code2mark', 'in.bru']]) {
    argumentErrors.push(run(program), run(program, input), run(program, 'missing.txt', 'out.txt'),
                        inFolders({ mkdir: 'folder' }), inFolders(run(program, 'folder', 'out.txt')),
                        inFolders(run(program, input, 'no/such/folder/out.txt')));
  }
  add('refused command lines', [['in.txt', bytes('<p>x\n')], ['in.bru', bytes('|es~para. x\n')]], [
    ...argumentErrors, run('mark2code', 'in.txt', 'in.txt'), run('mark2code', 'in.txt', './in.txt'),
    { write: ['zq67.txt', bytes('keep\n')] }, run('code2mark', 'zq67.txt', 'out.txt'),
    run('code2mark', 'in.txt', 'zq69.txt'), run('code2mark', 'in.txt', './zq67.txt')]);
  add('a folder where a temp file goes', [['in.bru', bytes('|es~para. x\n')]], [
    { mkdir: 'zq67.txt' }, run('code2mark', 'in.bru', 'out.txt'), { rmdir: 'zq67.txt' },
    { mkdir: 'zq69.txt' }, run('code2mark', 'in.bru', 'out2.txt')], { needsFolders: true });
  const lineEnds = ['crlf', 'ctrlz', 'bytes', 'empty'];
  add('line ends and bytes', [
    ['crlf.txt', crOnEveryLine('<h1>Title\nbody\n<p>one\n<p para>two')],
    ['ctrlz.txt', shape.get('ctrlz.txt')], ['bytes.txt', shape.get('bytes.txt')], ['empty.txt', shape.get('empty.txt')],
    ['coded.bru', crOnEveryLine('|es~para. one\n|es~h1. two\x1a|es~para. never')]], [
    ...lineEnds.flatMap((name) => [run('mark2code', `${name}.txt`, `${name}.bru`),
                                   run('code2mark', `${name}.bru`, `${name}.back.txt`),
                                   run('code2mark', `${name}.txt`, `${name}.direct.txt`)]),
    run('code2mark', 'coded.bru', 'coded.txt')]);
  const screened = ['utf16.txt', 'book.docx', 'book.pdf', 'marked.txt', 'coded.bru'];
  add('inputs screened', [...screened.slice(0, 4).map((name) => [name, shape.get(name)]),
                          ['coded.bru', bytes('|es~para. Hello|ee~para.\n')]], [
    ...['mark2code', 'code2mark'].flatMap((program) => screened.map((input) => run(program, input, `${input}.${program}.out`))),
    run('code2mark', 'marked.txt.mark2code.out', 'marked.back.txt')]);
  add('warnings', [['tags.txt', shape.get('tags.txt')], ['periods.bru', shape.get('periods.bru')]], [
    run('mark2code', 'tags.txt', 'tags.bru'), run('code2mark', 'periods.bru', 'periods.txt')]);
  add('a long line', [['long.txt', shape.get('long.txt')]], [
    run('mark2code', 'long.txt', 'long.bru'), run('code2mark', 'long.bru', 'long.back.txt')]);
  add('names with blanks and other letters, in folders',
      [['my books/a book.txt', sample], ['Bücher für alle/Ærø — 目录 ✓.txt', sample]], [
        run('mark2code', 'my books/a book.txt', 'my books/a book.bru'),
        run('code2mark', 'my books/a book.bru', 'my books/back again.txt'),
        run('mark2code', 'Bücher für alle/Ærø — 目录 ✓.txt', 'Bücher für alle/Ærø.bru'),
        run('code2mark', 'Bücher für alle/Ærø.bru', 'Bücher für alle/zurück.txt'),
        run('mark2code', 'Bücher für alle/fehlt.txt', 'out.bru'),
        run('code2mark', 'Bücher für alle/fehlt.bru', 'out.txt')],
      { folders: ['my books', 'Bücher für alle'], needsFolders: true });
  add('a temp file named through a folder in other letters', [['Bücher/in.bru', bytes('|es~para. x\n')]], [
    run('code2mark', 'in.bru', '../Bücher/zq67.txt'), run('code2mark', 'in.bru', '../Bücher/./zq69.txt')],
      { folders: ['Bücher'], cwd: 'Bücher', needsFolders: true });
  add('no wildcards', [['in.txt', bytes('<p>x\n')], ['in.bru', bytes('|es~para. x\n')]], [
    run('mark2code', 'in*.txt', 'out.bru'), run('code2mark', '*.bru', 'out.txt'),
    run('mark2code', 'i?.txt'), run('code2mark', 'i?.bru', 'out.txt', '*')]);
  // The sample's coded text back to markup text, both ways; and the
  // command lines that convert nothing, beside the sample.
  add('the sample book\'s coded text', [['book.txt', sample]], [
    run('mark2code', 'book.txt', 'book.bru'), ...runsOf('book.bru').map((r) => run(r.program, ...r.args))]);
  add('listings, help and refused command lines beside the sample', [['book.txt', sample]],
      [['mark2code'], ['mark2code', '?'], ['mark2code', '??'], ['mark2code', 'book.txt'],
       ['code2mark', '?'], ['code2mark', '??'], ['code2mark', 'book.txt'],
       ['mark2code', 'missing.txt', 'out.bru'], ['code2mark', 'missing.bru', 'out.htm'],
       ['mark2code', 'book.txt', 'book.txt'], ['code2mark', 'book.txt', 'zq69.txt']].map((words) => run(...words)));
  return cases;
}

// Every case held to the reference build, in groups: "tables" (every case
// of the tables, as written and with CR LF line ends), "shaped" (each
// shaped file) and "folders" (folderCases). Each through mark2code,
// code2mark and code2mark with "all" where not said otherwise; `report`
// names the check a case counts in.
function comparisonCases(casesTool) {
  const asRuns = (name) => runsOf(name).map((r) => ({ run: [r.program, ...r.args] }));
  const plain = { folders: [], cwd: '.', needsFolders: false };
  const cases = [];
  for (const table of caseTables(casesTool)) {
    const about = `${table.name} (${table.cases.length} cases, as written and with CR LF line ends)`;
    for (const c of table.cases) {
      const withCrLf = Buffer.from(c.input.toString('latin1').replace(/\n/g, '\r\n'), 'latin1');
      for (const [form, input] of [['', c.input], [' with CR LF', withCrLf]]) {
        cases.push({ ...plain, group: 'tables', report: about, name: `${c.where} ${c.heading}${form}`,
                     files: [['in.txt', input]], steps: asRuns('in.txt') });
      }
    }
  }
  for (const file of shapedFiles()) {
    cases.push({ ...plain, group: 'shaped', report: `${file.about} (${file.name})`, name: file.name,
                 files: [[file.name, file.bytes]], steps: asRuns(file.name) });
  }
  for (const c of folderCases()) cases.push({ ...c, group: 'folders', report: c.name });
  return cases;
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
  const dir = path.resolve(process.env.NATIVE_BUILD || path.join(root, 'build', 'native'));
  return path.join(dir, program, program);
}

// Runs the native program in a fresh folder that holds only the input:
// { status, console, errors, files } with every file the run leaves.
function runNative(program, args, inputName, input) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'native-run-'));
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

// What differs between two runs, for a message, naming the builds as
// `names` says; empty when they agree byte for byte.
function differences(native, web, [one, other] = ['native', 'web']) {
  const found = [];
  const same = (a, b) => Buffer.compare(Buffer.from(a), Buffer.from(b)) === 0;
  if (native.status !== web.status) found.push(`exit status ${native.status} ${one}, ${web.status} ${other}`);
  if (!same(native.console, web.console)) {
    found.push(`console ${JSON.stringify(Buffer.from(native.console).toString('latin1'))} ${one}, ` +
               `${JSON.stringify(Buffer.from(web.console).toString('latin1'))} ${other}`);
  }
  if (!same(native.errors, web.errors)) {
    found.push(`standard error ${JSON.stringify(Buffer.from(native.errors).toString())} ${one}, ` +
               `${JSON.stringify(Buffer.from(web.errors).toString())} ${other}`);
  }
  const names = Object.keys(native.files).sort().join(', ');
  const webNames = Object.keys(web.files).sort().join(', ');
  if (names !== webNames) found.push(`files [${names}] ${one}, [${webNames}] ${other}`);
  for (const name of Object.keys(native.files)) {
    if (web.files[name] && !same(native.files[name], web.files[name])) found.push(`the bytes of ${name} differ`);
  }
  return found.join('; ');
}

module.exports = { root, caseTables, shapedFiles, folderCases, comparisonCases, runsOf, runNative, differences, nativeProgram };
