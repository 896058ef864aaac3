// The worker that converts one book for the page and then ends, so the
// memory of a large book is given back. It gets { kind, program, args,
// inputName, bytes } and answers with "progress" messages and then one
// "done" or "failed". A "round-trip" job runs mark2code and then code2mark
// in normal mode on its coded text, and compares the lines that came back
// with the book's.
/* global createConverters, brailletextConverter, brailletextLines */
(function () {
  'use strict';
  if (typeof WorkerGlobalScope === 'undefined' || !(self instanceof WorkerGlobalScope)) return;

  let progressStart = 0;
  let progressShare = 1;
  const onProgress = (fraction) =>
    self.postMessage({ type: 'progress', fraction: progressStart + progressShare * fraction });

  function convert(module, job) {
    const run = brailletextConverter.runProgram(module, job.program, job.args, job.inputName, job.bytes);
    const output = run.files[job.args[1]] || null;
    return { type: 'done', status: run.status, console: run.console, errors: run.errors, output };
  }

  function roundTrip(module, job) {
    const stem = job.inputName.replace(/\.[^.]*$/, '') || job.inputName;
    const codedName = stem + ' (round trip).bru';
    const backName = stem + ' (round trip).htm';
    progressShare = 0.5;
    const coded = brailletextConverter.runProgram(module, 'mark2code', [job.inputName, codedName],
                                                  job.inputName, job.bytes);
    const codedBytes = coded.files[codedName];
    if (coded.status !== 0 || !codedBytes) {
      return { type: 'done', status: coded.status, console: coded.console, errors: coded.errors,
               changes: null };
    }
    progressStart = 0.5;
    const back = brailletextConverter.runProgram(module, 'code2mark', [codedName, backName],
                                                 codedName, codedBytes);
    const backBytes = back.files[backName];
    if (back.status !== 0 || !backBytes) {
      return { type: 'done', status: back.status, console: back.console, errors: back.errors,
               changes: null };
    }
    const lines = brailletextLines;
    // The markup text as mark2code reads it: nothing after a Ctrl-Z.
    const book = lines.decodeText(job.bytes).split('\x1a')[0];
    const before = lines.splitLines(book);
    const after = lines.splitLines(lines.decodeText(backBytes));
    const trimmed = (line) => line.replace(/[ \t]+$/, '');
    const same = job.countEndBlanks ? (a, b) => a === b : (a, b) => trimmed(a) === trimmed(b);
    return { type: 'done', status: 0, console: back.console, errors: coded.errors,
             changes: lines.compareLines(before, after, same), linesBefore: before.length,
             linesAfter: after.length };
  }

  self.onmessage = (event) => {
    const job = event.data;
    createConverters({ onProgress })
      .then((module) => {
        const answer = job.kind === 'round-trip' ? roundTrip(module, job) : convert(module, job);
        const transfer = [answer.console.buffer, answer.errors.buffer];
        if (answer.output) transfer.push(answer.output.buffer);
        self.postMessage(answer, transfer);
      })
      .catch((error) => self.postMessage({ type: 'failed', message: String(error && error.message || error) }));
  };
})();
