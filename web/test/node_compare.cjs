// The WebAssembly build's own checks under Node, beside its runs, which
// scripts/compare_builds.cjs holds to the native build: the kind and line of
// the message that ends a refused run, the names drop to convert gives, and
// the page's line handling (the round-trip check's comparison, UTF-8 and
// Windows-1252 text, files read in slices). Prints "ok: ..." or
// "FAILED: ..." for each group, and exits 1 on a failure.
//
//   node web/test/node_compare.cjs MODULE_SCRIPT
'use strict';
const path = require('node:path');
const { shapedFiles } = require('./fixtures.cjs');
const converter = require('../page/converter.js');
const { compareLines, splitLines, decodeText, lineCursor } = require('../page/lines.js');

let failed = 0;
function report(what, problems) {
  if (problems.length === 0) {
    console.log(`ok: ${what}`);
  } else {
    failed++;
    console.log(`FAILED: ${what}`);
    for (const problem of problems.slice(0, 10)) console.log(`    ${problem}`);
  }
}

async function main() {
  const createConverters = require(path.resolve(process.argv[2]));
  const module = await createConverters();

  // The kind of the message that ends a refused run, which the page puts in
  // plain words, and the line it is.
  const kinds = [['mark2code', 'utf16.txt', 'utf16', 'Cannot convert UTF-16 text'],
                 ['code2mark', 'book.docx', 'not-text', 'Not a text file'],
                 ['mark2code', 'coded.bru', 'coded-already', 'Input is coded text already'],
                 ['code2mark', 'book.txt', 'markup-already', 'Input is markup text already'],
                 ['code2mark', 'zq67.txt', 'temp-file', 'Input or output file is a temp file'],
                 ['mark2code', 'book.txt', '', ''],
                 ['mark2code', 'missing.txt', 'cannot-open-input', 'Cannot open input bts file: missing.txt']];
  const byName = new Map(shapedFiles().map((file) => [file.name, file]));
  report('a refused run says the kind of its message and the line it is',
         kinds.map(([program, name, kind, line]) => {
           const input = byName.get(name) || byName.get('book.txt');
           const run = converter.runProgram(module, program, [name, 'out.x'], byName.has(name) ? name : 'book.txt', input.bytes);
           return run.kind === kind && run.message.startsWith(line) && (line !== '' || run.message === '') ? ''
             : `${program} ${name}: kind "${run.kind}", line "${run.message}", not "${kind}", "${line}..."`;
         }).filter(Boolean));

  // The names drop to convert gives, from the same code as on Windows.
  const names = [['book.txt', 'mark2code', 1, 'book.bru'], ['book.bru', 'code2mark', 1, 'book.htm'],
                 ['book.txt', 'mark2code', 2, 'book (2).bru'], ['.notes', 'mark2code', 1, '.notes.bru'],
                 ['a.b.txt', 'code2mark', 3, 'a.b (3).htm'], ['Ærø — 目录 ✓.txt', 'mark2code', 1, 'Ærø — 目录 ✓.bru']];
  report('new files are named as drop to convert names them',
         names.map(([name, program, attempt, expected]) => {
           const made = converter.dropName(module, name, program, attempt);
           return made === expected ? '' : `${name} (${program}, attempt ${attempt}): ${made}, not ${expected}`;
         }).filter(Boolean));
  report('a taken name moves on to the next free one',
         converter.freeDropName(module, 'book.bru', 'mark2code', new Set(['book.bru', 'book (2).bru'])) === 'book (3).bru'
           ? [] : ['book.bru with book.bru and book (2).bru taken is not book (3).bru']);

  // The round-trip check's comparison: a table of line lists and the places
  // it must find, as "BEFORE-LINE:BEFORE-COUNT>AFTER-LINE:AFTER-COUNT".
  const places = (before, after) => compareLines(before.split(','), after.split(','), (a, b) => a === b)
    .map((c) => `${c.beforeLine}:${c.beforeLines.length}>${c.afterLine}:${c.afterLines.length}`).join(' ');
  const comparisons = [
    ['a,b,c', 'a,b,c', ''],
    ['a,b,c', 'a,B,c', '2:1>2:1'],            // a line changed
    ['a,b,c,d', 'a,bc,d', '2:2>2:1'],         // two lines joined
    ['a,bc,d', 'a,b,c,d', '2:1>2:2'],         // a line split
    ['a,b,c', 'a,c', '2:1>2:0'],              // a line dropped
    ['a,c', 'a,b,c', '2:0>2:1'],              // a line added
    ['a,b', 'a', '2:1>2:0'],                  // the last line lost
    ['a,x,c,y,e', 'a,X,c,Y,e', '2:1>2:1 4:1>4:1'],
  ];
  report('the round-trip check finds lines changed, joined, split, dropped and added',
         comparisons.map(([before, after, expected]) => {
           const found = places(before, after);
           return found === expected ? '' : `${before} -> ${after}: ${found || '(none)'}, not ${expected || '(none)'}`;
         }).filter(Boolean));
  report('the page reads UTF-8 and Windows-1252 text, without a byte-order mark, in lines of LF or CR LF',
         [[Buffer.from('\xef\xbb\xbfa\r\nb\n', 'latin1'), 'a|b'], [Buffer.from('caf\xe9\n', 'latin1'), 'café'],
          [Buffer.from('café\n'), 'café'], [Buffer.alloc(0), ''], [Buffer.from('a\n\nb'), 'a||b']]
           .map(([bytes, expected]) => {
             const found = splitLines(decodeText(bytes)).join('|');
             return found === expected ? '' : `${JSON.stringify(bytes.toString('latin1'))}: ${found}, not ${expected}`;
           }).filter(Boolean));

  // The round trip reads both files a slice at a time: its lines are the
  // ones of the whole file, wherever a slice ends.
  const linesOf = (bytes, sliceBytes, endAtCtrlZ) => {
    const cursor = lineCursor(bytes.length, (offset, length) => bytes.subarray(offset, offset + length), sliceBytes, endAtCtrlZ);
    const found = [];
    for (let line = cursor.at(0); line !== undefined; line = cursor.at(0)) {
      found.push(line);
      cursor.advance(1);
    }
    return found;
  };
  const sliced = [];
  for (const file of shapedFiles().filter((f) => !/utf16|docx|pdf/.test(f.name))) {
    for (const sliceBytes of [1, 2, 5, 64, 1 << 20]) {
      const whole = splitLines(decodeText(file.bytes)).join('\n');
      const bySlices = linesOf(new Uint8Array(file.bytes), sliceBytes, false).join('\n');
      if (!/bytes|periods/.test(file.name) && whole !== bySlices) sliced.push(`${file.name} in slices of ${sliceBytes}`);
    }
  }
  const upToCtrlZ = linesOf(new Uint8Array(Buffer.from('a\r\nb\x1ac\nd')), 1, true).join('|');
  if (upToCtrlZ !== 'a|b') sliced.push(`up to a Ctrl-Z: ${upToCtrlZ}`);
  const cursors = compareLines(lineCursor(5, (o, l) => new Uint8Array(Buffer.from('a\nb\nc')).subarray(o, o + l), 1),
                               lineCursor(5, (o, l) => new Uint8Array(Buffer.from('a\nB\nc')).subarray(o, o + l), 2),
                               (a, b) => a === b);
  if (cursors.length !== 1 || cursors[0].beforeLine !== 2 || cursors.linesBefore !== 3) sliced.push('comparing by cursors');
  report('the round trip reads its files in slices into the lines of the whole file', sliced);

  console.log(`Web build under Node: ${failed === 0 ? 'every check passed' : failed + ' checks failed'}`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.log(`FAILED: the web build under Node: ${error.stack || error}`);
  process.exit(1);
});
