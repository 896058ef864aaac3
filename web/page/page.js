// The converters' page: the files a person drops or picks are each converted
// in a worker of their own by the WebAssembly build of mark2code or
// code2mark, and shown with their messages in plain words, a download
// button, the side-by-side view and the round-trip check.
/* global brailletextWorkerSource, brailletextSample, brailletextLines, fflate */
(function () {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const lines = brailletextLines;
  // The workers, the page's own copy of the programs for the names of new
  // files, and the sample book all come from scripts of this folder, so the
  // page also works opened from a folder, where no page may read a file.
  const workerUrl = URL.createObjectURL(new Blob([brailletextWorkerSource], { type: 'text/javascript' }));
  const kWorkersAtOnce = Math.max(1, Math.min(4, navigator.hardwareConcurrency || 2));
  const kLinesShown = 2000;

  const results = [];
  const queue = [];
  const running = new Set();
  let lastId = 0;
  let batchName = '';  // the first folder dropped, for the zip's name
  // The programs decide what a book is from its first block this long.
  const kFirstBlockBytes = 64 * 1024;
  let namer = null;  // the programs in this page, for the names of the files they make
  const namerReady = new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = workerUrl;
    script.onload = () => self.createConverters().then((module) => {
      namer = module;
      readTableCodes();
      resolve();
    }, reject);
    script.onerror = reject;
    document.head.appendChild(script);
  });

  function element(tag, attributes, ...children) {
    const made = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes || {})) {
      if (name === 'text') made.textContent = value;
      else if (name.startsWith('on')) made.addEventListener(name.slice(2), value);
      else made.setAttribute(name, value);
    }
    for (const child of children) made.append(child);
    return made;
  }

  function sizeText(bytes) {
    if (bytes < 1024) return bytes === 1 ? '1 byte' : `${bytes} bytes`;
    if (bytes < 1024 * 1024) return `${(bytes / 1024).toFixed(1)} KB`;
    return `${(bytes / 1024 / 1024).toFixed(1)} MB`;
  }

  function announce(text) {
    $('status').textContent = text;
  }

  // ---- What the programs say, in plain words ----

  // The programs' refusals and failures in plain words, by the kind the
  // converters give the message that ended a run.
  const kPlainWords = {
    'utf16': 'This file is saved as UTF-16 text (Notepad calls it "Unicode"). ' +
      'Open it, save it again as ANSI or UTF-8 text, and add it again.',
    'not-text': 'This is not a text file: it looks like a word-processor document, a PDF or ' +
      'a zip file. Save the document as plain text (.txt) and add that file instead.',
    'coded-already': 'This file is coded text already. To turn it into markup text, ' +
      'choose "Coded text to markup text" and add it again.',
    'markup-already': 'This file is markup text already. To turn it into coded text, ' +
      'choose "Markup text to coded text" and add it again.',
    'temp-file': 'The names zq67.txt and zq69.txt are kept for the ' +
      'program\'s own working files. Rename the file and add it again.',
    'out-of-memory': 'There was not enough memory to convert this file in the browser. ' +
      'Close other tabs and try again, or convert the book in parts.',
    'cannot-read': 'The file could not be read to the end. Add it again.',
  };
  // The kinds a book's first block or its name decide, before it is
  // converted.
  const kScreenKinds = new Set(['utf16', 'not-text', 'coded-already', 'markup-already', 'temp-file']);

  // What ended a run, for people: the plain words of its kind (with the
  // browser's reason for a book it could not read), else the program's
  // own lines.
  function plainMessages(answer) {
    if (answer.kind && kPlainWords[answer.kind]) {
      const reason = answer.kind === 'cannot-read' && answer.readFailure ? ` The browser said: ${answer.readFailure}.` : '';
      return [kPlainWords[answer.kind] + reason];
    }
    return answer.message ? answer.message.split('\n') : [];
  }

  // The warnings on standard error, "PROGRAM: NAME:LINE: warning: TEXT", as
  // { line, text }; other lines as { line: 0, text }.
  function warningsOf(errors, program, inputName) {
    const lead = `${program}: ${inputName}:`;
    return lines.splitLines(new TextDecoder('utf-8').decode(errors)).map((line) => {
      const rest = line.startsWith(lead) ? line.slice(lead.length) : '';
      const found = /^(\d+): warning: (.*)$/.exec(rest);
      if (found) return { line: Number(found[1]), text: found[2] };
      return { line: 0, text: line.startsWith(program + ': ') ? line.slice(program.length + 2) : line };
    });
  }

  function plainWarning(warning) {
    const text = warning.text.charAt(0).toUpperCase() + warning.text.slice(1);
    return warning.line > 0 ? `Line ${warning.line}: ${text}` : text;
  }

  // How many lines of a warning given many times are listed.
  const kWarnedLinesListed = 10;

  // The warnings with the same text as one, in the order first given:
  // { text, lines } with every line it was given for.
  function groupedWarnings(warnings) {
    const groups = new Map();
    for (const warning of warnings) {
      const text = warning.text.charAt(0).toUpperCase() + warning.text.slice(1);
      if (!groups.has(text)) groups.set(text, { text, lines: [] });
      groups.get(text).lines.push(warning.line);
    }
    return Array.from(groups.values());
  }

  // One warning for the card: given once, "Line N: TEXT"; given several
  // times, the text, how many times, and its first lines, each a button
  // that shows that line side by side.
  function warningItem(result, group) {
    const lineButton = (line, text = String(line)) => element('button', { type: 'button', class: 'line-link', text,
      'aria-label': `Show line ${line} side by side`, onclick: () => showSideBySide(result, line) });
    const numbered = group.lines.filter((line) => line > 0);
    if (group.lines.length === 1) {
      const item = element('li', { class: 'warning' },
                           numbered.length === 1 ? `Line ${numbered[0]}: ${group.text} ` : group.text,
                           ...(numbered.length === 1 ? [lineButton(numbered[0], 'Show the line')] : []));
      // A warning the program gave once for a tag met many times, "(N
      // times)": the lines of the book that hold that tag, on asking.
      const tag = /<[^<>]*>/.exec(group.text);
      if (tag && /\(\d+ times\)$/.test(group.text)) {
        const find = element('button', { type: 'button', class: 'line-link', text: 'List its lines',
                                          'aria-label': `List the lines that hold ${tag[0]}` });
        find.addEventListener('click', async () => {
          const { lines: bookLines, whole } = await firstLines(result.file);
          const found = [];
          let more = 0;
          bookLines.forEach((line, i) => {
            if (!line.includes(tag[0])) return;
            if (found.length < kWarnedLinesListed) found.push(i + 1); else more++;
          });
          const buttons = found.flatMap((line, i) => (i > 0 ? [', ', lineButton(line)] : [lineButton(line)]));
          const tail = more > 0 ? ` and ${more} more` : '';
          find.replaceWith(element('span', {}, `Lines that hold ${tag[0]}${whole ? '' : ' (in the part of the book shown side by side)'}: `,
                                   ...buttons, tail, '.'));
          buttons.find((b) => b instanceof HTMLElement)?.focus();
        });
        item.append(' ', find);
      }
      return item;
    }
    const listed = Array.from(new Set(numbered)).slice(0, kWarnedLinesListed);
    const rest = new Set(numbered).size - listed.length;
    return element('li', { class: 'warning' }, `${group.text} (${group.lines.length} times`,
                   ...(listed.length > 0 ? ['; lines '] : []),
                   ...listed.flatMap((line, i) => (i > 0 ? [', ', lineButton(line)] : [lineButton(line)])),
                   rest > 0 ? ` and ${rest} more lines)` : ')');
  }

  // ---- The list of results ----

  // A slice size other than the converters' own, for the tests: "?slice=N".
  const kSliceBytes = Number(new URLSearchParams(location.search).get('slice')) || undefined;
  // How much of a book and of the file made from it the side-by-side view
  // reads: the lines in it are the ones it can show.
  const kViewBytes = 4 * 1024 * 1024;

  // The books chosen, each { file, folder } (folder: the path of the
  // folder it was dropped in, "" or ending in "/"), are named and queued in
  // the order they were chosen, one batch after the other.
  let adding = Promise.resolve();
  function addFiles(books) {
    const program = document.querySelector('input[name="direction"]:checked').value;
    const keepTags = program === 'code2mark' && $('keep-tags').checked;
    adding = adding.then(() => namerReady).then(() => addBatch(books, program, keepTags),
                                                 () => announce('The converters could not be started in this browser.'));
    return adding;
  }

  async function addBatch(books, program, keepTags) {
    if (books.length === 0) return;
    batchName = batchName || books.find((b) => b.folder)?.folder.split('/')[0] || '';
    announce(`${books.length === 1 ? '1 file' : books.length + ' files'} added: converting.`);
    // Each book's first block says at once whether it is one the program
    // refuses (UTF-16, not text, the wrong direction); those take no name.
    const screened = [];
    for (const book of books) screened.push(book.notAFile ? {} : await screen(book.file, program, keepTags));
    books.forEach((book, i) => addResult(book, program, keepTags, screened[i]));
    $('stop').disabled = queue.length === 0 && running.size === 0;
    runQueue();
    if (running.size === 0 && queue.length === 0) summarise();
  }

  // The program's run on the first block of the book: { refused, answer }
  // where the book is refused for what it begins with, { unreadable } where
  // the browser cannot read it, else {}.
  async function screen(file, program, keepTags) {
    let head;
    try {
      head = new Uint8Array(await file.slice(0, kFirstBlockBytes).arrayBuffer());
    } catch (error) {
      return { unreadable: `${error.name}: ${error.message}` };
    }
    const name = file.name;
    const output = self.brailletextConverter.freeDropName(namer, name, program, new Set([name]));
    const args = [name, output].concat(keepTags ? ['all'] : []);
    const run = self.brailletextConverter.runProgram(namer, program, args, name, head);
    if (run.status === 0 || head.length < Math.min(file.size, kFirstBlockBytes)) return {};
    return kScreenKinds.has(run.kind)
      ? { refused: true, answer: Object.assign({ type: 'done' }, run) }
      : {};
  }

  // The names in use, as in each folder of drop to convert: every book,
  // and every new file but those of books that were not converted, which
  // leave no file behind.
  function takenNames(folder) {
    const taken = new Set();
    for (const result of results) {
      if (result.folder !== folder) continue;
      taken.add(result.inputName);
      if (result.outputName && result.state !== 'refused') taken.add(result.outputName);
    }
    return taken;
  }

  function addResult(book, program, keepTags, screened) {
    const { file, folder } = book;
    const result = { id: ++lastId, file, folder, inputName: file.name, program, keepTags, outputName: null,
                     output: null, warnings: [], state: 'waiting', downloaded: false };
    // The new file is named as drop to convert names it beside the book:
    // never the name of the book itself, nor of a file made before.
    if (!screened.refused && !screened.unreadable && !book.notAFile) {
      const taken = takenNames(folder);
      taken.add(file.name);
      result.outputName = self.brailletextConverter.freeDropName(namer, file.name, program, taken);
    }
    results.push(result);
    const direction = program === 'mark2code' ? 'markup text to coded text' :
      keepTags ? 'coded text to markup text, every leading tag kept' : 'coded text to markup text';
    result.item = element('li', { class: 'result', id: `result-${result.id}` },
      result.title = element('h3', { text: titleOf(result) }),
      element('p', { class: 'help', text: `From ${direction}; ${sizeText(file.size)}.` }),
      result.progress = element('progress', { max: '1', value: '0', 'aria-label': `Converting ${folder}${file.name}` }),
      result.stateLine = element('p', { class: 'state', text: 'Waiting…' }),
      result.messages = element('ul', { class: 'messages' }),
      result.actions = element('div', { class: 'actions' }));
    $('results').append(result.item);
    if (book.notAFile) {
      endNotConverted(result, 'Not converted.', 'This is a folder: drop the books inside it, or choose the folder ' +
                      'with "Choose a folder…".');
    } else if (screened.refused) showAnswer(result, screened.answer);
    else if (screened.unreadable) endUnreadable(result, screened.unreadable);
    else queue.push(result);
  }

  // A book and the file made of it; a book not converted by its name alone.
  function titleOf(result) {
    const shown = result.folder + result.inputName;
    return result.outputName && result.state !== 'refused' ? `${shown} → ${result.folder}${result.outputName}` : shown;
  }

  function runQueue() {
    while (running.size < kWorkersAtOnce && queue.length > 0) {
      const result = queue.shift();
      const run = convert(result).catch((error) => endFailed(result, String(error && error.message || error)));
      running.add(result);
      run.finally(() => {
        running.delete(result);
        runQueue();
        if (running.size === 0 && queue.length === 0) summarise();
      });
    }
  }

  // Runs one job in a worker of its own: resolves with the worker's answer.
  // `owner` (a result) can be stopped: its worker then ends at once.
  function inWorker(job, onProgress, owner) {
    return new Promise((resolve) => {
      const worker = new Worker(workerUrl);
      const end = (answer) => {
        worker.terminate();
        if (owner) owner.stop = null;
        resolve(answer);
      };
      if (owner) owner.stop = () => end({ type: 'stopped' });
      worker.onmessage = (event) => {
        const answer = event.data;
        if (answer.type === 'progress') {
          onProgress(answer.fraction);
          return;
        }
        end(answer);
      };
      worker.onerror = (event) => {
        event.preventDefault();
        end({ type: 'failed', message: event.message || 'the worker stopped' });
      };
      worker.onmessageerror = () => end({ type: 'failed', message: 'the answer could not be read' });
      worker.postMessage(Object.assign({ sliceBytes: kSliceBytes }, job));
    });
  }

  async function convert(result) {
    result.state = 'converting';
    result.stateLine.textContent = 'Converting…';
    const args = [result.inputName, result.outputName];
    if (result.keepTags) args.push('all');
    const answer = await inWorker({ kind: 'convert', program: result.program, args,
                                    inputName: result.inputName, file: result.file },
                                  (fraction) => { result.progress.value = fraction; }, result);
    showAnswer(result, answer);
  }

  // Ends a result as not converted, with what to say.
  function endNotConverted(result, stateText, ...messages) {
    result.progress.hidden = true;
    result.state = 'refused';
    result.output = null;
    result.item.classList.remove('converted', 'warned');
    result.item.classList.add('refused');
    result.title.textContent = titleOf(result);
    result.stateLine.textContent = stateText;
    for (const message of messages) result.messages.append(element('li', { class: 'refusal', text: message }));
    announce(`${result.inputName} was not converted. ${result.messages.textContent}`);
  }

  function endFailed(result, reason) {
    if (/^\S+$/.test(reason) || /memory|Cannot enlarge/i.test(reason)) {
      endNotConverted(result, 'Not converted.', kPlainWords['out-of-memory']);
    } else {
      endNotConverted(result, 'Not converted: the converter stopped in this browser.', reason);
    }
  }

  function endUnreadable(result, reason) {
    endNotConverted(result, 'Not converted.', `${kPlainWords['cannot-read']} The browser said: ${reason}.`);
  }

  function showAnswer(result, answer) {
    result.progress.value = 1;
    result.progress.hidden = true;
    if (answer.type === 'stopped') {
      endNotConverted(result, 'Not converted: stopped.');
      return;
    }
    if (answer.type === 'failed') {
      endFailed(result, answer.message);
      return;
    }
    result.status = answer.status;
    result.warnings = warningsOf(answer.errors, result.program, result.inputName);
    if (answer.status === 0 && answer.output) {
      result.output = answer.output;
      result.lineMap = answer.lineMap || null;
      result.state = result.warnings.length > 0 ? 'warned' : 'converted';
      result.item.classList.add(result.state);
      const warned = result.warnings.length === 0 ? '' :
        result.warnings.length === 1 ? ', with 1 warning' : `, with ${result.warnings.length} warnings`;
      const empty = result.file.size === 0 ? ' The book is empty, so the file made is empty too.' : '';
      result.stateLine.textContent = `Converted: ${result.outputName}, ${sizeText(answer.output.size)}${warned}.${empty}`;
      for (const group of groupedWarnings(result.warnings)) result.messages.append(warningItem(result, group));
      result.actions.append(element('button', { type: 'button', text: `Download ${result.outputName}`,
                                                onclick: () => downloadResult(result) }));
      result.actions.append(
        element('button', { type: 'button', text: 'Side by side',
                            'aria-label': `Show ${result.inputName} and ${result.outputName} side by side`,
                            onclick: () => showSideBySide(result) }));
      if (result.program === 'mark2code') {
        result.actions.append(
          element('button', { type: 'button', text: 'Round-trip check',
                              'aria-label': `Round-trip check of ${result.inputName}`,
                              onclick: () => showRoundTrip(result) }));
      }
      announce(`${result.inputName} converted to ${result.outputName}${warned}.`);
    } else {
      endNotConverted(result, 'Not converted.', ...plainMessages(answer));
    }
    const printed = new TextDecoder('utf-8').decode(answer.console) + new TextDecoder('utf-8').decode(answer.errors);
    result.item.insertBefore(
      element('details', {}, element('summary', { text: 'What the program printed' }),
              element('pre', { class: 'console', text: printed.replace(/\r\n/g, '\n') })),
      result.actions);
    $('download-all').disabled = !results.some((r) => r.output);
  }

  // The summary at the top of the results: how many of each, and each
  // book's name a link to its card.
  function summarise() {
    $('stop').disabled = true;
    $('clear').disabled = results.length === 0;
    const done = results.filter((r) => r.output);
    const refused = results.filter((r) => r.state === 'refused');
    const warned = results.filter((r) => r.state === 'warned');
    const parts = [`${done.length} of ${results.length} ${results.length === 1 ? 'file' : 'files'} converted`];
    if (warned.length > 0) parts.push(`${warned.length} with warnings`);
    if (refused.length > 0) parts.push(`${refused.length} not converted`);
    announce(`All done: ${parts.join(', ')}.`);
    const group = (heading, list) => (list.length === 0 ? [] : [element('li', {},
      `${heading} (${list.length}): `,
      ...list.flatMap((r, i) => [i > 0 ? ', ' : '',
        element('a', { href: `#result-${r.id}`, text: r.folder + r.inputName })]))]);
    $('summary').replaceChildren(...[
      ...group('Converted', done.filter((r) => r.state === 'converted')),
      ...group('Converted with warnings', warned),
      ...group('Not converted', refused)]);
    $('summary').hidden = results.length === 0;
  }

  function download(name, blob) {
    const url = URL.createObjectURL(blob);
    const link = element('a', { href: url, download: name });
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function downloadResult(result) {
    result.downloaded = true;
    download(result.outputName, result.output);
  }

  // The name of the zip: the folder dropped, else the day.
  function zipName() {
    if (batchName) return `${batchName} (converted).zip`;
    const day = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `converted files ${day.getFullYear()}-${two(day.getMonth() + 1)}-${two(day.getDate())}.zip`;
  }

  // Every converted file in one zip, made a slice at a time so that no
  // whole book is held at once; books of folders keep their folder's path.
  async function downloadAll() {
    const button = $('download-all');
    button.disabled = true;
    const pieces = [];
    let failure = null;
    const zip = new fflate.Zip((error, chunk) => {
      if (error) failure = error;
      else pieces.push(chunk);
    });
    $('zip-ready').replaceChildren('Making the zip file…');
    for (const result of results) {
      if (!result.output) continue;
      const entry = new fflate.ZipDeflate(result.folder + result.outputName, { level: 6 });
      zip.add(entry);
      const size = result.output.size;
      if (size === 0) entry.push(new Uint8Array(0), true);
      for (let at = 0; at < size; at += kViewBytes) {
        const end = Math.min(size, at + kViewBytes);
        entry.push(new Uint8Array(await result.output.slice(at, end).arrayBuffer()), end === size);
      }
      result.downloaded = true;
    }
    zip.end();
    button.disabled = false;
    if (failure) {
      announce(`The zip file could not be made: ${failure.message}.`);
      return;
    }
    // The browser lets a page save a file only straight after a click, and
    // the zip took a moment: a button of its own saves it.
    const name = zipName();
    const zipped = new Blob(pieces, { type: 'application/zip' });
    const save = element('button', { type: 'button', id: 'save-zip', text: `Save ${name}`,
                                     onclick: () => download(name, zipped) });
    $('zip-ready').replaceChildren(`The zip file is ready (${sizeText(zipped.size)}): `, save);
    save.focus();
    announce(`The zip file ${name} is ready to save.`);
  }

  // Ends the running conversion, the waiting ones and a running round-trip
  // check.
  function stopAll() {
    for (const result of queue.splice(0)) showAnswer(result, { type: 'stopped' });
    for (const result of running) if (result.stop) result.stop();
    stopChecking();
  }

  // Takes away every result that has ended.
  function clearResults() {
    if (results.some((r) => r.output && !r.downloaded) &&
        !confirm('Some converted files have not been downloaded. Clear them anyway?')) return;
    for (let i = results.length - 1; i >= 0; i--) {
      const result = results[i];
      if (result.state === 'waiting' || result.state === 'converting') continue;
      result.item.remove();
      results.splice(i, 1);
    }
    batchName = '';
    $('summary').replaceChildren();
    $('summary').hidden = true;
    $('zip-ready').replaceChildren();
    $('download-all').disabled = !results.some((r) => r.output);
    $('clear').disabled = results.length === 0;
    announce('The results were cleared.');
  }

  // ---- The views ----

  // The control that opened the view, for the focus to go back to.
  let openedFrom = null;

  // The view opens over the page where the person is, as a dialog that
  // Escape closes; the focus goes back to what opened it.
  function openView(title, ...content) {
    if (!$('view').contains(document.activeElement)) openedFrom = document.activeElement;
    $('view-heading').textContent = title;
    $('view-body').replaceChildren(...content);
    if (!$('view').open) $('view').showModal();
    $('view-heading').focus();
  }

  // A round-trip check whose view is closed has no one to answer: it ends.
  function closedView() {
    stopChecking();
    $('view-body').replaceChildren();
    if (openedFrom && openedFrom.isConnected && openedFrom !== document.body) openedFrom.focus();
    else $('results-heading').focus();
  }

  // The lines of the first `kViewBytes` of a file; { lines, whole } where
  // whole says they are all of it.
  async function firstLines(blob) {
    const bytes = new Uint8Array(await blob.slice(0, kViewBytes).arrayBuffer());
    const whole = blob.size <= kViewBytes;
    const text = lines.decodeText(whole ? bytes : bytes.subarray(0, bytes.lastIndexOf(0x0a) + 1));
    return { lines: lines.splitLines(text), whole };
  }

  // The codes of the tag table, longest first, from mark2code's own
  // listing of the table as rows of an HTML table.
  let tableCodes = [];
  // The tags of the table, as written in a book ("<p para>").
  const tableTags = new Set();
  function readTableCodes() {
    const listing = self.brailletextConverter.runProgram(namer, 'mark2code', ['??'], 'listing', new Uint8Array());
    const codes = new Set();
    for (const row of new TextDecoder('utf-8').decode(listing.console).split('\r\n')) {
      const cells = row.split('<td>');
      if (cells.length === 5) {
        const code = cells[3].replace(/ +$/, '');
        if (code.startsWith('|')) codes.add(code);
        tableTags.add(cells[2].replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&'));
      }
    }
    tableCodes = Array.from(codes).sort((a, b) => b.length - a.length);
  }

  // The parts of a line with its tags ("<...>") or its codes marked: the
  // codes of the tag table, and the style codes that tags not in the table
  // become ("|es~NAME." up to a blank or the next bar).
  function marked(line, kind) {
    const cell = [];
    let plain = '';
    const mark = (text) => {
      if (plain) cell.push(plain);
      plain = '';
      cell.push(element('span', { class: kind, text }));
    };
    const styleCode = /\|e[se]~[^ |]*/y;
    const tag = /<[^<>]*>/y;
    for (let at = 0; at < line.length;) {
      let found = null;
      if (kind === 'tag' && line[at] === '<') {
        tag.lastIndex = at;
        found = tag.exec(line)?.[0];
      } else if (kind === 'code' && line[at] === '|') {
        found = tableCodes.find((code) => line.startsWith(code, at));
        if (!found) {
          styleCode.lastIndex = at;
          found = styleCode.exec(line)?.[0];
        }
      }
      if (found) {
        mark(found);
        at += found.length;
      } else {
        plain += line[at++];
      }
    }
    if (plain) cell.push(plain);
    return cell;
  }

  // The rows of the side-by-side view, each { from, to } lines of the book
  // (counted from 1; from 0 where it has none) beside { madeFrom, madeTo }
  // lines of the file made of it (counted from 0, madeTo past the last).
  // Markup text to coded text is line for line. Coded text to markup text
  // follows code2mark's map of each markup line to the coded lines it came
  // from: a row holds the coded lines of an element beside the markup lines
  // it became, and lines that share a coded line share a row; the lines
  // past the map (of a very long book) follow, each on a row of its own.
  function viewRows(result, book, made) {
    const map = result.program === 'code2mark' ? result.lineMap : null;
    const rows = [];
    if (!map || map.length === 0) {
      for (let line = 0; line < Math.max(book.length, made.length); line++) {
        rows.push({ from: line < book.length ? line + 1 : 0, to: line < book.length ? line + 1 : 0,
                    madeFrom: Math.min(line, made.length), madeTo: Math.min(line + 1, made.length) });
      }
      return rows;
    }
    let m = 0;
    for (; m < made.length && 2 * m + 1 < map.length; m++) {
      const first = map[2 * m];
      const last = map[2 * m + 1];
      const row = rows[rows.length - 1];
      if (row && first <= row.to) {
        row.to = Math.max(row.to, last);
        row.madeTo = m + 1;
      } else {
        rows.push({ from: first, to: last, madeFrom: m, madeTo: m + 1 });
      }
    }
    // A coded line of nothing but blanks, which the map passes over, goes
    // with the row above it; the first row starts at the first line.
    if (rows.length > 0) rows[0].from = 1;
    for (let i = 0; i + 1 < rows.length; i++) rows[i].to = Math.max(rows[i].to, rows[i + 1].from - 1);
    const lastRow = rows[rows.length - 1];
    if (lastRow && m === made.length) lastRow.to = Math.max(lastRow.to, book.length);
    for (const row of rows) row.to = Math.min(row.to, book.length);
    for (; m < made.length; m++) rows.push({ from: 0, to: 0, madeFrom: m, madeTo: m + 1 });
    const next = rows.reduce((last, row) => Math.max(last, row.to), 0) + 1;
    for (let line = next; line <= book.length; line++) {
      rows.push({ from: line, to: line, madeFrom: made.length, madeTo: made.length });
    }
    return rows;
  }

  // The plain words of a book's warnings, by the line each is on.
  function warningsByLine(warnings) {
    const warned = new Map();
    for (const warning of warnings) {
      if (warning.line > 0) warned.set(warning.line, (warned.get(warning.line) || []).concat(plainWarning(warning)));
    }
    return warned;
  }

  // A cell of one line holds its text; a cell of several, a block a line.
  function linesCell(lines, kind) {
    return lines.length === 1 ? element('td', {}, ...marked(lines[0], kind))
      : element('td', {}, ...lines.map((line) => element('div', { class: 'line' }, ...marked(line, kind))));
  }

  // The table rows of one row of the side-by-side view: the book's lines
  // `from`..`to` beside the made lines `madeFrom`..`madeTo`, the markup text
  // on the left; with a warning, the row is highlighted and followed by it.
  function sideBySideRows({ from, to, madeFrom, madeTo }, bookLines, madeLines, toCoded, warned) {
    const fromBook = from > 0 ? bookLines.slice(from - 1, to) : [];
    const fromMade = madeLines.slice(madeFrom, madeTo);
    let notes = null;
    for (let line = from; line > 0 && line <= to; line++) {
      if (warned.has(line)) notes = (notes || []).concat(warned.get(line));
    }
    const cells = [linesCell(toCoded ? fromBook : fromMade, 'tag'), linesCell(toCoded ? fromMade : fromBook, 'code')];
    if (!toCoded) cells.reverse();
    const id = from > 0 ? `view-line-${from}` : `view-made-${madeFrom + 1}`;
    const label = to > from ? `${from}–${to}` : from > 0 ? String(from) : '';
    const row = element('tr', notes ? { class: 'warned', id, tabindex: '-1' } : { id, tabindex: '-1' },
      element('th', { scope: 'row', text: label }), ...cells);
    if (!notes) return [row];
    row.cells[2].append(element('span', { class: 'visually-hidden', text: ` Warning: ${notes.join(' ')}` }));
    row.title = notes.join('\n');
    return [row, element('tr', { class: 'warned' }, element('td', {}),
                         element('td', { class: 'note', colspan: '2', text: notes.join(' ') }))];
  }

  // What the side-by-side table shows, for its caption.
  function sideBySideCaption(result, toCoded, byElement) {
    const highlighted = 'Lines with a warning are highlighted and followed by the warning.';
    if (toCoded) return `Each line of ${result.inputName} beside the line it became in ${result.outputName}. ${highlighted}`;
    if (byElement) {
      return `The lines of each element of ${result.inputName} beside the lines it became in ` +
        `${result.outputName}. ${highlighted}`;
    }
    return `The lines of ${result.inputName} beside the lines of ${result.outputName}, line by line. ${highlighted}`;
  }

  // The book and the file made of it, line beside line; `atLine` the line
  // to show and put the focus on.
  async function showSideBySide(result, atLine) {
    let book;
    let made;
    try {
      [book, made] = await Promise.all([firstLines(result.file), firstLines(result.output)]);
    } catch (error) {
      openView(`Side by side: ${result.inputName} and ${result.outputName}`,
               element('p', { text: `${result.inputName} could not be read again: ${error.name}: ${error.message}.` }));
      return;
    }
    const toCoded = result.program === 'mark2code';
    const markup = toCoded ? book.lines : made.lines;
    const coded = toCoded ? made.lines : book.lines;
    const markupName = toCoded ? result.inputName : result.outputName;
    const codedName = toCoded ? result.outputName : result.inputName;
    const warned = warningsByLine(result.warnings);
    const body = element('tbody');
    const rows = viewRows(result, book.lines, made.lines);
    const byElement = rows.some((row) => row.to > row.from || row.madeTo > row.madeFrom + 1);
    const total = rows.length;
    let shown = 0;
    const more = element('button', { type: 'button', text: 'Show more lines' });
    const showMore = () => {
      const end = Math.min(total, shown + kLinesShown);
      for (; shown < end; shown++) body.append(...sideBySideRows(rows[shown], book.lines, made.lines, toCoded, warned));
      more.hidden = shown >= total;
      more.textContent = `Show more lines (${shown} of ${total} ${byElement ? 'rows' : 'lines'} shown)`;
    };
    more.addEventListener('click', showMore);
    const headings = [element('th', { scope: 'col', text: `Markup text: ${markupName}` }),
                      element('th', { scope: 'col', text: `Coded text: ${codedName}` })];
    if (!toCoded) headings.reverse();
    const table = element('table', { class: 'lines' },
      element('caption', { text: sideBySideCaption(result, toCoded, byElement) }),
      element('thead', {}, element('tr', {}, element('th', { scope: 'col', text: byElement ? 'Lines' : 'Line' }),
                                   ...headings)),
      body);
    showMore();
    const partly = book.whole && made.whole ? [] :
      [element('p', { text: `The book is large: the lines of its first ${sizeText(kViewBytes)} are shown.` })];
    openView(`Side by side: ${result.inputName} and ${result.outputName}`,
      element('p', { class: 'legend' }, 'Marked: ', element('span', { class: 'tag', text: '<tags>' }),
              element('span', { class: 'code', text: '|codes' }),
              element('span', { class: 'warned-key', style: 'background: var(--warn)', text: 'a line with a warning' })),
      ...partly, element('div', { class: 'table-wrap' }, table), more);
    const atRow = atLine ? rows.findIndex((row) => row.from <= atLine && atLine <= row.to) : -1;
    if (atRow >= 0) {
      while (shown <= atRow) showMore();
      const row = document.getElementById(`view-line-${rows[atRow].from}`);
      if (row) {
        row.scrollIntoView({ block: 'center' });
        row.focus();
      }
    }
  }

  // The round-trip check running, if one is: { stop } ends its worker.
  let checking = null;
  function stopChecking() {
    if (checking && checking.stop) checking.stop();
  }

  async function showRoundTrip(result) {
    const countBlanks = element('input', { type: 'checkbox', id: 'count-end-blanks' });
    const progress = element('progress', { max: '1', value: '0', 'aria-label': `Round-trip check of ${result.inputName}` });
    const answerBox = element('div', { 'aria-live': 'polite' });
    const again = element('button', { type: 'button', text: 'Check again' });
    const stop = element('button', { type: 'button', text: 'Stop the check', onclick: stopChecking });
    const run = async () => {
      stopChecking();
      const owner = {};
      checking = owner;
      progress.hidden = false;
      progress.value = 0;
      again.disabled = true;
      stop.hidden = false;
      $('stop').disabled = false;
      answerBox.replaceChildren(element('p', { text: 'Checking…' }));
      const answer = await inWorker({ kind: 'round-trip', inputName: result.inputName, file: result.file,
                                      countEndBlanks: countBlanks.checked, keep: kLinesShown },
                                    (fraction) => { progress.value = fraction; }, owner);
      if (checking === owner) checking = null;
      $('stop').disabled = queue.length === 0 && running.size === 0;
      progress.hidden = true;
      again.disabled = false;
      stop.hidden = true;
      answerBox.replaceChildren(...(answer.type === 'stopped'
        ? [element('p', { text: 'The round-trip check was stopped before it ended.' })]
        : roundTripAnswer(result, answer)));
      if (answer.type === 'stopped') announce(`The round-trip check of ${result.inputName} was stopped.`);
    };
    again.addEventListener('click', run);
    openView(`Round-trip check: ${result.inputName}`,
      element('p', { text: `${result.inputName} was converted to coded text and back to markup text. ` +
                           'The lines below came back different; all other lines came back as they were.' }),
      element('div', { class: 'choice' }, countBlanks,
              element('label', { for: 'count-end-blanks', text: 'Count blanks at the ends of lines as a difference' })),
      element('p', {}, again, ' ', stop),
      progress, answerBox);
    await run();
  }

  // Why a line came back as it did, where the rules of the two programs
  // say: a sentence, or null for a difference they do not explain.
  const endBlanks = /[ \t]+$/;
  const leadingTag = /^<[^<>]*>/;
  const allTags = /<[^<>]*>/g;
  function whyChanged(was, came, before) {
    if (was === came) return null;
    if (was.replace(endBlanks, '') === came.replace(endBlanks, '')) return 'Blanks at the end of the line.';
    const trimmedCame = came.replace(endBlanks, '');
    const lead = leadingTag.exec(was);
    if (lead && before !== undefined && before.startsWith(lead[0]) &&
        was.slice(lead[0].length).replace(endBlanks, '').trimStart() === trimmedCame.trimStart()) {
      return `The leading tag ${lead[0]} repeats the tag of the line before, and coded text to markup text drops it ` +
        '(“Keep every leading tag” keeps it).';
    }
    const wasTags = was.match(allTags) || [];
    const cameTags = came.match(allTags) || [];
    if (wasTags.length === cameTags.length && wasTags.length > 0 &&
        was.replace(allTags, '<>').replace(endBlanks, '') === came.replace(allTags, '<>').replace(endBlanks, '')) {
      const swapped = wasTags.map((tag, k) => [tag, cameTags[k]]).filter(([a, b]) => a !== b);
      const open = (tag) => tag.replace(/^<\//, '<');
      if (swapped.length > 0 && swapped.every(([a]) => !tableTags.has(a) && !tableTags.has(open(a)))) {
        return Array.from(new Set(swapped.map(([a, b]) => `Tag ${a} is not in the tag table; it came back as ${b}.`))).join(' ');
      }
    }
    return null;
  }

  // The reasons for a place whose every difference is one the rules
  // explain: line for line, or else the place's text as a whole, whose
  // lines may be broken or joined where its elements begin; null otherwise.
  function reasonsOf(change) {
    const whole = change.beforeCount === change.beforeLines.length && change.afterCount === change.afterLines.length;
    if (!whole || change.beforeCount === 0 || change.afterCount === 0) return null;
    if (change.beforeCount === change.afterCount) {
      const reasons = [];
      for (let k = 0; k < change.beforeLines.length; k++) {
        const why = whyChanged(change.beforeLines[k], change.afterLines[k],
                               k > 0 ? change.beforeLines[k - 1] : change.previous);
        if (why === null) break;
        reasons.push(why);
      }
      if (reasons.length === change.beforeCount) return Array.from(new Set(reasons));
    }
    const flat = (lines) => lines.join(' ').replace(/\s+/g, ' ').trim();
    const was = flat(change.beforeLines);
    const came = flat(change.afterLines);
    const broken = change.beforeCount !== change.afterCount ? ['The same text came back with its lines broken or joined otherwise.'] : [];
    if (was === came) return broken.length > 0 ? broken : ['Blanks within or at the end of the lines.'];
    const swapped = whyChanged(was, came, undefined);
    return swapped && swapped.startsWith('Tag ') ? [swapped].concat(broken) : null;
  }

  // A line as the round trip shows it: tags marked, blanks at its end made
  // visible.
  function shownLine(line) {
    if (line.trim() === '') return [element('em', { text: '(an empty line)' })];
    const blanks = endBlanks.exec(line);
    const body = blanks ? line.slice(0, blanks.index) : line;
    const parts = marked(body, 'tag');
    if (blanks) {
      parts.push(element('span', { class: 'end-blanks', 'aria-hidden': 'true',
                                   text: blanks[0].replace(/ /g, '·').replace(/\t/g, '→') }),
                 element('span', { class: 'visually-hidden',
                                   text: ` (${blanks[0].length === 1 ? '1 blank' : blanks[0].length + ' blanks'} at the end)` }));
    }
    return parts;
  }

  function roundTripAnswer(result, answer) {
    if (answer.type === 'failed' || !answer.changes) {
      const said = answer.type === 'failed' ? answer.message : plainMessages(answer).join(' ');
      return [element('p', { text: `The round trip could not be made. ${said}` })];
    }
    const changes = answer.changes;
    const explained = [];
    const other = [];
    for (const change of changes.slice(0, kLinesShown)) {
      const reasons = reasonsOf(change);
      (reasons ? explained : other).push({ change, reasons });
    }
    const summary = answer.total === 0 ? 'Every line came back as it was.' :
      `${answer.total === 1 ? '1 place' : answer.total + ' places'} came back different ` +
      `(the book has ${answer.linesBefore} lines; ${answer.linesAfter} came back): ` +
      `${explained.length} the rules explain, ${other.length} other${answer.total > kLinesShown ? ' among those shown' : ''}.`;
    const rowOf = ({ change, reasons }) => {
      const where = change.beforeCount === 0 ? `After line ${change.beforeLine - 1}` :
        change.beforeCount === 1 ? `Line ${change.beforeLine}` :
        `Lines ${change.beforeLine}–${change.beforeLine + change.beforeCount - 1}`;
      const was = change.beforeLines.length === 0 ? [element('em', { text: '(nothing)' })] :
        change.beforeLines.flatMap((line, i) => (i > 0 ? ['\n'] : []).concat(shownLine(line)));
      const came = change.afterLines.length === 0 ? [element('em', { text: '(nothing: the line did not come back)' })] :
        change.afterLines.flatMap((line, i) => (i > 0 ? ['\n'] : []).concat(shownLine(line)));
      return element('tr', {}, element('th', { scope: 'row', text: where }),
                     element('td', {}, ...was), element('td', {}, ...came),
                     ...(reasons ? [element('td', { class: 'note', text: reasons.join(' ') })] : []));
    };
    const table = (caption, rows, why) => element('div', { class: 'table-wrap' }, element('table', { class: 'lines' },
      element('caption', { text: caption }),
      element('thead', {}, element('tr', {}, element('th', { scope: 'col', text: 'Where' }),
        element('th', { scope: 'col', text: 'In your file' }),
        element('th', { scope: 'col', text: 'Came back as' }),
        ...(why ? [element('th', { scope: 'col', text: 'Why' })] : []))),
      element('tbody', {}, ...rows.map(rowOf))));
    const parts = [element('p', { class: 'state', text: summary })];
    if (other.length > 0) {
      parts.push(element('h3', { text: 'Other differences' }),
                 table(`The lines of ${result.inputName} that came back different, where the rules do not say why`, other, false));
    }
    if (explained.length > 0) {
      parts.push(element('h3', { text: 'Differences the rules explain' }),
                 table(`The lines of ${result.inputName} that came back different as the rules make them`, explained, true));
    }
    if (answer.total > kLinesShown) {
      parts.push(element('p', { text: `Only the first ${kLinesShown} places are shown.` }));
    }
    return parts;
  }

  // ---- Controls ----

  function directionChanged() {
    $('keep-tags').disabled = !$('to-markup').checked;
  }
  for (const radio of document.querySelectorAll('input[name="direction"]')) {
    radio.addEventListener('change', directionChanged);
  }
  directionChanged();

  $('choose-files').addEventListener('click', () => $('file-input').click());
  $('file-input').addEventListener('change', () => {
    const files = Array.from($('file-input').files);
    $('file-input').value = '';
    if (files.length > 0) addFiles(files.map((file) => ({ file, folder: '' })));
  });
  // A folder chosen: each book with the path of the folder it is in.
  $('choose-folder').addEventListener('click', () => $('folder-input').click());
  $('folder-input').addEventListener('change', () => {
    const files = Array.from($('folder-input').files);
    $('folder-input').value = '';
    files.sort((a, b) => (a.webkitRelativePath < b.webkitRelativePath ? -1 : a.webkitRelativePath > b.webkitRelativePath ? 1 : 0));
    if (files.length > 0) {
      addFiles(files.map((file) => ({ file, folder: file.webkitRelativePath.slice(0, -file.name.length) })));
    }
  });
  $('try-sample').addEventListener('click', () => {
    const bytes = Uint8Array.from(atob(brailletextSample.base64), (c) => c.charCodeAt(0));
    addFiles([{ file: new File([bytes], brailletextSample.name, { type: 'text/plain' }), folder: '' }]);
  });
  $('download-all').addEventListener('click', downloadAll);
  $('close-view').addEventListener('click', () => $('view').close());
  $('view').addEventListener('close', closedView);
  $('stop').addEventListener('click', stopAll);
  $('clear').addEventListener('click', clearResults);
  // A person about to leave with converted files not yet downloaded is asked.
  window.addEventListener('beforeunload', (event) => {
    if (results.some((r) => r.output && !r.downloaded)) {
      event.preventDefault();
      event.returnValue = '';
    }
  });

  let dragDepth = 0;
  document.addEventListener('dragenter', (event) => {
    event.preventDefault();
    dragDepth++;
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', () => {
    dragDepth = Math.max(0, dragDepth - 1);
    if (dragDepth === 0) document.body.classList.remove('dragging');
  });
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    dragDepth = 0;
    document.body.classList.remove('dragging');
    const items = Array.from(event.dataTransfer.items || []);
    const entries = items.map((item) => item.webkitGetAsEntry && item.webkitGetAsEntry());
    // What a drop holds can be asked for only while the drop lasts.
    const handles = items.map((item) => (item.getAsFileSystemHandle ? item.getAsFileSystemHandle().catch(() => null) : null));
    const files = Array.from(event.dataTransfer.files || []);
    droppedBooks(entries, handles, files).then((books) => {
      if (books.length > 0) addFiles(books);
    });
  });

  // The books of a drop: each file as it is, each folder's books with the
  // path of the folder they are in, in the order of their names. A folder
  // is read through its handle where the browser gives one (Chromium's
  // entries cannot be read in a page opened from its folder, file://), or
  // else through its entries. A folder that cannot be read, or that holds
  // no file, is said so.
  async function droppedBooks(entries, handles, files) {
    if (entries.length !== files.length || entries.some((entry) => !entry)) {
      return files.map((file) => ({ file, folder: '' }));
    }
    const books = [];
    const byName = (a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0);
    const walkHandle = async (handle, folder) => {
      if (handle.kind === 'file') {
        books.push({ file: await handle.getFile(), folder });
        return;
      }
      const inside = [];
      for await (const child of handle.values()) inside.push(child);
      inside.sort(byName);
      for (const child of inside) await walkHandle(child, `${folder}${handle.name}/`);
    };
    const walk = async (entry, folder) => {
      if (entry.isFile) {
        const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
        books.push({ file, folder });
        return;
      }
      const reader = entry.createReader();
      const inside = [];
      for (;;) {
        const some = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
        if (some.length === 0) break;
        inside.push(...some);
      }
      inside.sort(byName);
      for (const child of inside) await walk(child, `${folder}${entry.name}/`);
    };
    for (let i = 0; i < entries.length; i++) {
      const before = books.length;
      try {
        const handle = entries[i].isDirectory && handles[i] ? await handles[i] : null;
        if (handle && handle.kind === 'directory') await walkHandle(handle, '');
        else await walk(entries[i], '');
        if (entries[i].isDirectory && books.length === before) {
          announce(`The folder ${entries[i].name} holds no file to convert.`);
        }
      } catch (error) {
        books.splice(before);
        // A folder the browser lets the page not read ends as one result,
        // not converted, that says what to do.
        books.push(entries[i].isDirectory ? { file: files[i], folder: '', notAFile: true } : { file: files[i], folder: '' });
      }
    }
    return books;
  }

  // For the tests and for anyone curious: the page is ready once the
  // programs in it have started.
  namerReady.then(() => document.body.setAttribute('data-ready', 'yes'),
                  () => announce('The converters could not be started in this browser.'));
})();
