// Runs mark2code or code2mark of the WebAssembly build as a console program,
// so that a script can start it as it starts any other build: the files of
// the current folder (its files only: the page's folder has no subfolders)
// are the run's folder; afterwards every file the run wrote is written back
// and every file it removed is removed. The console bytes go to standard
// output, the lines for people to standard error, and the run's status is
// the exit status.
//
//   node scripts/web_program.cjs [--slice-bytes N] MODULE_SCRIPT PROGRAM ARG...
// With --slice-bytes the build is handed its files N bytes at a time, as
// the page hands over a book in slices.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const converter = require('../web/page/converter.js');

// Writes all of `bytes`, however many calls it takes (a pipe may take part).
function writeAll(fd, bytes) {
  for (let at = 0; at < bytes.length;) {
    try {
      at += fs.writeSync(fd, bytes, at, bytes.length - at);
    } catch (error) {
      if (error.code !== 'EAGAIN') throw error;
    }
  }
}

async function main() {
  const args = process.argv.slice(2);
  let sliceBytes;
  if (args[0] === '--slice-bytes') {
    sliceBytes = Number(args[1]);
    args.splice(0, 2);
  }
  const [moduleScript, program, ...programArgs] = args;
  const createConverters = require(path.resolve(moduleScript));
  const module = await createConverters();

  const before = new Map();
  for (const entry of fs.readdirSync('.', { withFileTypes: true })) {
    if (entry.isFile()) before.set(entry.name, new Uint8Array(fs.readFileSync(entry.name)));
  }
  const store = new Map(before);
  const run = converter.runInFolder(module, program, programArgs, converter.memoryFiles(module, store, sliceBytes));
  for (const name of before.keys()) {
    if (!store.has(name)) fs.rmSync(name);
  }
  for (const [name, bytes] of store) {
    if (before.get(name) !== bytes) fs.writeFileSync(name, bytes);
  }
  writeAll(1, run.console);
  writeAll(2, run.errors);
  process.exitCode = run.status;
}

main().catch((error) => {
  fs.writeSync(2, `web_program.cjs: ${error.stack || error}\n`);
  process.exitCode = 125;
});
