// The worker that converts one book for the page and then ends, so the
// memory of a large book is given back. It gets { kind, program, args,
// inputName, file, sliceBytes } (the book as a File or Blob, read a slice at
// a time) and answers with "progress" messages and then one "done" (the
// file made, as a Blob) or "failed". A "round-trip" job runs mark2code and
// then code2mark in normal mode on its coded text, and compares the lines
// that came back with the book's, a slice at a time.
/* global createConverters, brailletextConverter, brailletextLines */
(function () {
  'use strict';
  if (typeof WorkerGlobalScope === 'undefined' || !(self instanceof WorkerGlobalScope)) return;

  let progressStart = 0;
  let progressShare = 1;
  const onProgress = (fraction) =>
    self.postMessage({ type: 'progress', fraction: progressStart + progressShare * fraction });

  // One run in a folder that holds `inputName` as `file`: the run's answer
  // with the file it made (`outputName`) and the browser's reason for a
  // book it could not read.
  function runOn(module, job, program, args, inputName, file, outputName) {
    const store = new Map([[inputName, file]]);
    const run = brailletextConverter.runInFolder(module, program, args,
                                                 brailletextConverter.blobFiles(module, store, job.sliceBytes));
    return { type: 'done', status: run.status, console: run.console, errors: run.errors, kind: run.kind,
             message: run.message, output: store.get(outputName) || null, lineMap: run.lineMap,
             readFailure: run.failures.get(inputName) || null };
  }

  function convert(module, job) {
    return runOn(module, job, job.program, job.args, job.inputName, job.file, job.args[1]);
  }

  function roundTrip(module, job) {
    const stem = job.inputName.replace(/\.[^.]*$/, '') || job.inputName;
    const codedName = stem + ' (round trip).bru';
    const backName = stem + ' (round trip).htm';
    progressShare = 0.5;
    const coded = runOn(module, job, 'mark2code', [job.inputName, codedName], job.inputName, job.file, codedName);
    if (coded.status !== 0 || !coded.output) return Object.assign(coded, { output: null, changes: null });
    progressStart = 0.5;
    const back = runOn(module, job, 'code2mark', [codedName, backName], codedName, coded.output, backName);
    if (back.status !== 0 || !back.output) return Object.assign(back, { output: null, changes: null });
    const lines = brailletextLines;
    const reader = new FileReaderSync();
    const cursor = (blob, endAtCtrlZ) => lines.lineCursor(blob.size,
      (offset, length) => new Uint8Array(reader.readAsArrayBuffer(blob.slice(offset, offset + length))),
      job.sliceBytes || brailletextConverter.kSliceBytes, endAtCtrlZ);
    // The markup text as mark2code reads it: nothing after a Ctrl-Z.
    // Lines are matched by their text without blanks at the end; counting
    // those blanks makes each line that differs by them a place of its own.
    const endOf = (line) => {
      let end = line.length;
      while (end > 0 && (line[end - 1] === ' ' || line[end - 1] === '\t')) end--;
      return end;
    };
    // Most lines compared differ in length, which is told first.
    const same = (a, b) => {
      if (a === b) return true;
      const end = endOf(a);
      return end === endOf(b) && a.slice(0, end) === b.slice(0, end);
    };
    const changes = lines.compareLines(cursor(job.file, true), cursor(back.output, false), same, job.keep,
                                       job.countEndBlanks ? (a, b) => a !== b : null);
    return { type: 'done', status: 0, console: back.console, errors: coded.errors, changes,
             total: changes.total, linesBefore: changes.linesBefore, linesAfter: changes.linesAfter };
  }

  self.onmessage = (event) => {
    const job = event.data;
    createConverters({ onProgress })
      .then((module) => {
        const answer = job.kind === 'round-trip' ? roundTrip(module, job) : convert(module, job);
        self.postMessage(answer, [answer.console.buffer, answer.errors.buffer]);
      })
      .catch((error) => self.postMessage({ type: 'failed', message: String(error && error.message || error) }));
  };
})();
