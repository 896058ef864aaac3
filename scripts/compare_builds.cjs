// Holds one build of both programs to another, byte for byte, on the one
// list of cases of web/test/fixtures.cjs: each case runs on both builds in
// a fresh folder of its own, and after every run the console bytes, the
// lines on standard error, the exit status and every file and folder in the
// case's folder must be the same. Used for the Windows build under Wine and
// for the WebAssembly build (through scripts/web_program.cjs) alike. Prints
// "ok: ..." or "FAILED: ..." for each table, shaped file and folder case,
// and exits 1 on a difference.
//
//   node scripts/compare_builds.cjs --reference COMMAND --program COMMAND
//        --work FOLDER [--cases-tool PATH] [--group NAME]... [--files-only]
//        [--other-system] [--jobs N] [--tries N]
// COMMAND: the words that start a program, split at blanks, with
//   "{program}" standing for mark2code or code2mark, paths absolute (the
//   runs start in folders of their own), for instance
//   "$PWD/build/test/{program}/{program}" or
//   "wine $PWD/build/windows/{program}/{program}.exe".
// --cases-tool: the test build's case_table_json, which reads the tables
//   (default build/test/tests/case_table_json).
// --group: only the cases of that group (tables, shaped, folders).
// --files-only: the program sees the files of its folder and no folders
//   (the page's): the runs that need a folder are left out on both sides.
// --jobs: how many cases run at once (default: one a core).
// --tries: a case that differs is run again on both builds, up to N runs
//   in all; only a case that differs every time fails (Wine under heavy
//   load now and then starts no process at all).
// --other-system: the program runs on another system through a launcher
//   (Wine): the launcher's own lines on standard error are left out, and
//   the system's words for a failure ("No such file or directory", "The
//   system cannot find the file specified.") are compared as present, not
//   word for word.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { root, comparisonCases, differences } = require('../web/test/fixtures.cjs');

function options(argv) {
  const found = { groups: [], tries: 1, jobs: os.availableParallelism(),
                  casesTool: path.join(root, 'build', 'test', 'tests', 'case_table_json') };
  for (let i = 0; i < argv.length; i++) {
    const word = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${word} needs a value`);
      return argv[++i];
    };
    if (word === '--reference') found.reference = value();
    else if (word === '--program') found.program = value();
    else if (word === '--work') found.work = path.resolve(value());
    else if (word === '--cases-tool') found.casesTool = path.resolve(value());
    else if (word === '--group') found.groups.push(value());
    else if (word === '--jobs') found.jobs = Number(value());
    else if (word === '--tries') found.tries = Number(value());
    else if (word === '--files-only') found.filesOnly = true;
    else if (word === '--other-system') found.otherSystem = true;
    else throw new Error(`unknown option ${word}`);
  }
  if (!found.reference || !found.program || !found.work) throw new Error('--reference, --program and --work are needed');
  return found;
}

// Lines that Wine itself writes to standard error ("0024:fixme:...",
// "wine: ...", the wine32 hint of Debian's wrapper) are not the program's.
const launcherNoise = /^[0-9a-f]{4}:(fixme|err|warn|trace):|^wine: |wine32 is missing|multiarch needs|dpkg --add-architecture|apt-get install wine32/;
const systemReason = /^((mark2code|code2mark): cannot [a-z]+ '[^']*'( in the current folder)?): .+$/;

function otherSystemErrors(errors) {
  return Buffer.from(errors.toString('latin1').split('\n').filter((line) => !launcherNoise.test(line))
    .map((line) => line.replace(systemReason, '$1: (reason)')).join('\n'), 'latin1');
}

// Every file (its bytes) and folder (as "NAME/") under `dir`.
function snapshot(dir, prefix = '', into = {}) {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const name = prefix + entry.name;
    if (entry.isDirectory()) {
      into[`${name}/`] = Buffer.alloc(0);
      snapshot(path.join(dir, entry.name), `${name}/`, into);
    } else {
      into[name] = fs.readFileSync(path.join(dir, entry.name));
    }
  }
  return into;
}

function start(command, program, args, cwd) {
  const words = command.split(' ').filter(Boolean).map((word) => word.replaceAll('{program}', program));
  return new Promise((resolve, reject) => {
    const child = spawn(words[0], [...words.slice(1), ...args], { cwd, stdio: ['ignore', 'pipe', 'pipe'] });
    const out = [];
    const err = [];
    child.stdout.on('data', (data) => out.push(data));
    child.stderr.on('data', (data) => err.push(data));
    child.on('error', reject);
    child.on('close', (status) => resolve({ status, console: Buffer.concat(out), errors: Buffer.concat(err) }));
  });
}

// Runs one case on one build in `dir`: a record of each run.
async function runCase(c, command, dir, settings) {
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  for (const folder of c.folders) fs.mkdirSync(path.join(dir, folder), { recursive: true });
  for (const [name, bytes] of c.files) fs.writeFileSync(path.join(dir, name), bytes);
  const cwd = path.join(dir, c.cwd);
  const records = [];
  for (const step of c.steps) {
    if (settings.filesOnly && step.needsFolders) continue;
    if (step.write) fs.writeFileSync(path.join(cwd, step.write[0]), step.write[1]);
    if (step.mkdir) fs.mkdirSync(path.join(cwd, step.mkdir), { recursive: true });
    if (step.rmdir) fs.rmdirSync(path.join(cwd, step.rmdir));
    if (!step.run) continue;
    const [program, ...args] = step.run;
    const run = await start(command, program, args, cwd);
    if (settings.otherSystem) run.errors = otherSystemErrors(run.errors);
    records.push({ what: `${program} ${args.join(' ')}`, ...run, files: snapshot(dir) });
  }
  return records;
}

// Runs `tasks` (functions giving promises), at most `jobs` at once.
async function inTurns(tasks, jobs) {
  const results = new Array(tasks.length);
  let next = 0;
  const worker = async () => {
    while (next < tasks.length) {
      const index = next++;
      results[index] = await tasks[index]();
    }
  };
  await Promise.all(Array.from({ length: Math.min(jobs, tasks.length) }, worker));
  return results;
}

async function main() {
  const settings = options(process.argv.slice(2));
  let cases = comparisonCases(settings.casesTool);
  if (settings.groups.length > 0) cases = cases.filter((c) => settings.groups.includes(c.group));
  const left = settings.filesOnly ? cases.filter((c) => c.needsFolders) : [];
  cases = cases.filter((c) => !left.includes(c));
  fs.rmSync(settings.work, { recursive: true, force: true });

  const problems = new Map();  // report -> differences
  const runs = new Map();      // report -> runs compared
  const compareCase = async (c, index) => {
    const [reference, candidate] = await Promise.all([
      runCase(c, settings.reference, path.join(settings.work, 'reference', String(index)), settings),
      runCase(c, settings.program, path.join(settings.work, 'candidate', String(index)), settings)]);
    const found = [];
    reference.forEach((run, i) => {
      const difference = differences(run, candidate[i], ['reference', 'candidate']);
      if (difference) found.push(`${c.name}: ${run.what}: ${difference}`);
    });
    return { c, runs: reference.length, found };
  };
  const results = await inTurns(cases.map((c, index) => async () => {
    let result = await compareCase(c, index);
    for (let tried = 1; result.found.length > 0 && tried < settings.tries; tried++) {
      console.log(`again: ${c.name} (differed on try ${tried}: ${result.found[0].slice(0, 300)})`);
      result = await compareCase(c, index);
    }
    return result;
  }), settings.jobs);
  for (const { c, runs: count, found } of results) {
    if (!problems.has(c.report)) problems.set(c.report, []);
    problems.get(c.report).push(...found);
    runs.set(c.report, (runs.get(c.report) || 0) + count);
  }

  let failed = 0;
  for (const [report, found] of problems) {
    const what = `the builds agree on ${report}: ${runs.get(report)} runs`;
    if (found.length === 0) {
      console.log(`ok: ${what}`);
    } else {
      failed++;
      console.log(`FAILED: ${what}`);
      for (const problem of found.slice(0, 10)) console.log(`    ${problem}`);
    }
  }
  for (const c of left) console.log(`skipped: the builds on ${c.name} -- the program's folder holds files only`);
  const total = [...runs.values()].reduce((a, b) => a + b, 0);
  console.log(`${settings.program} against ${settings.reference}: ${total} runs, ` +
              `${failed === 0 ? 'all agree' : `${failed} checks differ`}`);
  if (failed === 0) fs.rmSync(settings.work, { recursive: true, force: true });
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.log(`FAILED: comparing the builds: ${error.stack || error}`);
  process.exit(1);
});
