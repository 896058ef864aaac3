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
  let running = 0;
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

  // The programs' refusals and failures, by the start of their line on the
  // console (the file's name follows).
  const kPlainFailures = [
    ['Cannot convert UTF-16 text', 'This file is saved as UTF-16 text (Notepad calls it "Unicode"). ' +
      'Open it, save it again as ANSI or UTF-8 text, and add it again.'],
    ['Not a text file', 'This is not a text file: it looks like a word-processor document, a PDF or ' +
      'a zip file. Save the document as plain text (.txt) and add that file instead.'],
    ['Input is coded text already', 'This file is coded text already. To turn it into markup text, ' +
      'choose "Coded text to markup text" and add it again.'],
    ['Input is markup text already', 'This file is markup text already. To turn it into coded text, ' +
      'choose "Markup text to coded text" and add it again.'],
    ['Input or output file is a temp file', 'The names zq67.txt and zq69.txt are kept for the ' +
      'program\'s own working files. Rename the file and add it again.'],
    ['Not enough memory to convert', 'There was not enough memory to convert this file in the browser. ' +
      'Close other tabs and try again, or convert the book in parts.'],
    ['Cannot read file', 'The file could not be read to the end. Add it again.'],
  ];
  const kVersionLines = /^(mark2code|code2mark) version |^all markup mode\.$/;

  function consoleLines(bytes) {
    return lines.splitLines(new TextDecoder('utf-8').decode(bytes)).filter((line) => line !== '');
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

  // ---- The list of results ----

  function addFiles(files) {
    const program = document.querySelector('input[name="direction"]:checked').value;
    const keepTags = program === 'code2mark' && $('keep-tags').checked;
    namerReady.then(() => {
      for (const file of files) addResult(file, program, keepTags);
      announce(`${files.length === 1 ? '1 file' : files.length + ' files'} added: converting.`);
      runQueue();
    }, () => announce('The converters could not be started in this browser.'));
  }

  // The names in use, as in the folder of drop to convert: every book, and
  // every new file but those of books that were not converted, which leave
  // no file behind.
  function takenNames() {
    const taken = new Set();
    for (const result of results) {
      taken.add(result.inputName);
      if (result.state !== 'refused') taken.add(result.outputName);
    }
    return taken;
  }

  function addResult(file, program, keepTags) {
    // The new file is named as drop to convert names it beside the book:
    // never the name of the book itself, nor of a file made before.
    const taken = takenNames();
    taken.add(file.name);
    const outputName = self.brailletextConverter.freeDropName(namer, file.name, program, taken);
    const result = { id: results.length + 1, file, inputName: file.name, program, keepTags, outputName,
                     inputBytes: null, output: null, warnings: [], state: 'waiting' };
    results.push(result);
    const direction = program === 'mark2code' ? 'markup text to coded text' :
      keepTags ? 'coded text to markup text, every leading tag kept' : 'coded text to markup text';
    result.item = element('li', { class: 'result', id: `result-${result.id}` },
      element('h3', { text: `${file.name} → ${outputName}` }),
      element('p', { class: 'help', text: `From ${direction}; ${sizeText(file.size)}.` }),
      result.progress = element('progress', { max: '1', value: '0', 'aria-label': `Converting ${file.name}` }),
      result.stateLine = element('p', { class: 'state', text: 'Waiting…' }),
      result.messages = element('ul', { class: 'messages' }),
      result.actions = element('div', { class: 'actions' }));
    $('results').append(result.item);
    queue.push(result);
  }

  function runQueue() {
    while (running < kWorkersAtOnce && queue.length > 0) {
      const result = queue.shift();
      running++;
      convert(result).finally(() => {
        running--;
        runQueue();
        if (running === 0 && queue.length === 0) summarise();
      });
    }
  }

  // Runs one job in a worker of its own: resolves with the worker's answer.
  function inWorker(job, onProgress) {
    return new Promise((resolve) => {
      const worker = new Worker(workerUrl);
      worker.onmessage = (event) => {
        const answer = event.data;
        if (answer.type === 'progress') {
          onProgress(answer.fraction);
          return;
        }
        worker.terminate();
        resolve(answer);
      };
      worker.onerror = (event) => {
        worker.terminate();
        resolve({ type: 'failed', message: event.message || 'the worker stopped' });
      };
      worker.postMessage(job, [job.bytes.buffer]);
    });
  }

  async function convert(result) {
    result.state = 'converting';
    result.stateLine.textContent = 'Converting…';
    const bytes = new Uint8Array(await result.file.arrayBuffer());
    result.inputBytes = bytes.slice();
    const args = [result.inputName, result.outputName];
    if (result.keepTags) args.push('all');
    const answer = await inWorker({ kind: 'convert', program: result.program, args,
                                    inputName: result.inputName, bytes },
                                  (fraction) => { result.progress.value = fraction; });
    showAnswer(result, answer);
  }

  function showAnswer(result, answer) {
    result.progress.value = 1;
    result.progress.hidden = true;
    if (answer.type === 'failed') {
      result.state = 'refused';
      result.item.classList.add('refused');
      result.stateLine.textContent = 'Not converted: the converter stopped in this browser.';
      result.messages.append(element('li', { class: 'refusal', text: answer.message }));
      announce(`${result.inputName} was not converted.`);
      return;
    }
    result.status = answer.status;
    const said = consoleLines(answer.console);
    result.warnings = warningsOf(answer.errors, result.program, result.inputName);
    const failures = said.filter((line) => !kVersionLines.test(line));
    if (answer.status === 0 && answer.output) {
      result.output = answer.output;
      result.state = result.warnings.length > 0 ? 'warned' : 'converted';
      result.item.classList.add(result.state);
      const warned = result.warnings.length === 0 ? '' :
        result.warnings.length === 1 ? ', with 1 warning' : `, with ${result.warnings.length} warnings`;
      result.stateLine.textContent = `Converted: ${result.outputName}, ${sizeText(answer.output.length)}${warned}.`;
      for (const warning of result.warnings) {
        result.messages.append(element('li', { class: 'warning', text: plainWarning(warning) }));
      }
      result.actions.append(element('button', { type: 'button', text: `Download ${result.outputName}`,
                                                onclick: () => download(result.outputName, result.output) }));
      if (result.program === 'mark2code') {
        result.actions.append(
          element('button', { type: 'button', text: 'Side by side',
                              'aria-label': `Show ${result.inputName} and ${result.outputName} side by side`,
                              onclick: () => showSideBySide(result) }),
          element('button', { type: 'button', text: 'Round-trip check',
                              'aria-label': `Round-trip check of ${result.inputName}`,
                              onclick: () => showRoundTrip(result) }));
      }
      announce(`${result.inputName} converted to ${result.outputName}${warned}.`);
    } else {
      result.state = 'refused';
      result.item.classList.add('refused');
      result.stateLine.textContent = 'Not converted.';
      for (const line of failures) {
        const plain = kPlainFailures.find(([start]) => line.startsWith(start));
        result.messages.append(element('li', { class: 'refusal', text: plain ? plain[1] : line }));
      }
      announce(`${result.inputName} was not converted. ${result.messages.textContent}`);
    }
    const printed = new TextDecoder('utf-8').decode(answer.console) + new TextDecoder('utf-8').decode(answer.errors);
    result.item.insertBefore(
      element('details', {}, element('summary', { text: 'What the program printed' }),
              element('pre', { class: 'console', text: printed.replace(/\r\n/g, '\n') })),
      result.actions);
    $('download-all').disabled = !results.some((r) => r.output);
  }

  function summarise() {
    const done = results.filter((r) => r.output).length;
    const refused = results.filter((r) => r.state === 'refused').length;
    const warned = results.filter((r) => r.state === 'warned').length;
    const parts = [`${done} of ${results.length} ${results.length === 1 ? 'file' : 'files'} converted`];
    if (warned > 0) parts.push(`${warned} with warnings`);
    if (refused > 0) parts.push(`${refused} not converted`);
    announce(`All done: ${parts.join(', ')}.`);
  }

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = element('a', { href: url, download: name });
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function downloadAll() {
    const entries = {};
    for (const result of results) if (result.output) entries[result.outputName] = result.output;
    download('converted files.zip', fflate.zipSync(entries, { level: 6 }));
  }

  // ---- The views ----

  // The control that opened the view, for the focus to go back to.
  let openedFrom = null;

  function openView(title, ...content) {
    if (!$('view').contains(document.activeElement)) openedFrom = document.activeElement;
    $('view-heading').textContent = title;
    $('view-body').replaceChildren(...content);
    $('view').hidden = false;
    $('view-heading').focus();
  }

  // The codes of the tag table, longest first, from mark2code's own
  // listing of the table as rows of an HTML table.
  let tableCodes = [];
  function readTableCodes() {
    const listing = self.brailletextConverter.runProgram(namer, 'mark2code', ['??'], 'listing', new Uint8Array());
    const codes = new Set();
    for (const row of new TextDecoder('utf-8').decode(listing.console).split('\r\n')) {
      const cells = row.split('<td>');
      if (cells.length === 5) {
        const code = cells[3].replace(/ +$/, '');
        if (code.startsWith('|')) codes.add(code);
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

  function showSideBySide(result) {
    const markup = lines.splitLines(lines.decodeText(result.inputBytes));
    const coded = lines.splitLines(lines.decodeText(result.output));
    const warned = new Map();
    for (const warning of result.warnings) {
      if (warning.line > 0) warned.set(warning.line, (warned.get(warning.line) || []).concat(plainWarning(warning)));
    }
    const body = element('tbody');
    const total = Math.max(markup.length, coded.length);
    let shown = 0;
    const more = element('button', { type: 'button', text: 'Show more lines' });
    const showMore = () => {
      const end = Math.min(total, shown + kLinesShown);
      for (; shown < end; shown++) {
        const number = shown + 1;
        const notes = warned.get(number);
        const row = element('tr', notes ? { class: 'warned' } : {},
          element('th', { scope: 'row', text: String(number) }),
          element('td', {}, ...marked(markup[shown] ?? '', 'tag')),
          element('td', {}, ...marked(coded[shown] ?? '', 'code')));
        if (notes) {
          row.cells[2].append(element('span', { class: 'visually-hidden', text: ` Warning: ${notes.join(' ')}` }));
          row.title = notes.join('\n');
        }
        body.append(row);
        if (notes) {
          body.append(element('tr', { class: 'warned' }, element('td', {}),
                              element('td', { class: 'note', colspan: '2', text: notes.join(' ') })));
        }
      }
      more.hidden = shown >= total;
      more.textContent = `Show more lines (${shown} of ${total} shown)`;
    };
    more.addEventListener('click', showMore);
    const table = element('table', { class: 'lines' },
      element('caption', { text: `Each line of ${result.inputName} beside the line it became in ${result.outputName}. ` +
                                  `Lines with a warning are highlighted and followed by the warning.` }),
      element('thead', {}, element('tr', {},
        element('th', { scope: 'col', text: 'Line' }),
        element('th', { scope: 'col', text: `Markup text: ${result.inputName}` }),
        element('th', { scope: 'col', text: `Coded text: ${result.outputName}` }))),
      body);
    showMore();
    openView(`Side by side: ${result.inputName} and ${result.outputName}`,
      element('p', { class: 'legend' }, 'Marked: ', element('span', { class: 'tag', text: '<tags>' }),
              element('span', { class: 'code', text: '|codes' }),
              element('span', { class: 'warned-key', style: 'background: var(--warn)', text: 'a line with a warning' })),
      element('div', { class: 'table-wrap' }, table), more);
  }

  async function showRoundTrip(result) {
    const countBlanks = element('input', { type: 'checkbox', id: 'count-end-blanks' });
    const progress = element('progress', { max: '1', value: '0', 'aria-label': `Round-trip check of ${result.inputName}` });
    const answerBox = element('div', { 'aria-live': 'polite' });
    const run = async () => {
      progress.hidden = false;
      progress.value = 0;
      answerBox.replaceChildren(element('p', { text: 'Checking…' }));
      const answer = await inWorker({ kind: 'round-trip', inputName: result.inputName,
                                      bytes: result.inputBytes.slice(), countEndBlanks: countBlanks.checked },
                                    (fraction) => { progress.value = fraction; });
      progress.hidden = true;
      answerBox.replaceChildren(...roundTripAnswer(result, answer));
    };
    openView(`Round-trip check: ${result.inputName}`,
      element('p', { text: `${result.inputName} was converted to coded text and back to markup text. ` +
                           'The lines below came back different; all other lines came back as they were.' }),
      element('div', { class: 'choice' }, countBlanks,
              element('label', { for: 'count-end-blanks', text: 'Count blanks at the ends of lines as a difference' })),
      element('p', {}, element('button', { type: 'button', text: 'Check again', onclick: run })),
      progress, answerBox);
    await run();
  }

  function roundTripAnswer(result, answer) {
    if (answer.type === 'failed' || !answer.changes) {
      return [element('p', { text: 'The round trip could not be made: the file was not converted.' })];
    }
    const changes = answer.changes;
    const summary = changes.length === 0 ? 'Every line came back as it was.' :
      `${changes.length === 1 ? '1 place' : changes.length + ' places'} came back different ` +
      `(the book has ${answer.linesBefore} lines; ${answer.linesAfter} came back).`;
    const body = element('tbody');
    for (const change of changes.slice(0, kLinesShown)) {
      const where = change.beforeLines.length === 0 ? `After line ${change.beforeLine - 1}` :
        change.beforeLines.length === 1 ? `Line ${change.beforeLine}` :
        `Lines ${change.beforeLine}–${change.beforeLine + change.beforeLines.length - 1}`;
      const shown = (line) => (line.trim() === '' ? [element('em', { text: '(an empty line)' })] : marked(line, 'tag'));
      const was = change.beforeLines.length === 0 ? [element('em', { text: '(nothing)' })] :
        change.beforeLines.flatMap((line, i) => (i > 0 ? ['\n'] : []).concat(shown(line)));
      const came = change.afterLines.length === 0 ? [element('em', { text: '(nothing: the line did not come back)' })] :
        change.afterLines.flatMap((line, i) => (i > 0 ? ['\n'] : []).concat(shown(line)));
      body.append(element('tr', {}, element('th', { scope: 'row', text: where }),
                          element('td', {}, ...was), element('td', {}, ...came)));
    }
    const parts = [element('p', { class: 'state', text: summary })];
    if (changes.length > 0) {
      parts.push(element('div', { class: 'table-wrap' }, element('table', { class: 'lines' },
        element('caption', { text: `The lines of ${result.inputName} that came back different after the round trip` }),
        element('thead', {}, element('tr', {}, element('th', { scope: 'col', text: 'Where' }),
          element('th', { scope: 'col', text: 'In your file' }),
          element('th', { scope: 'col', text: 'Came back as' }))),
        body)));
      if (changes.length > kLinesShown) {
        parts.push(element('p', { text: `Only the first ${kLinesShown} places are shown.` }));
      }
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
    if (files.length > 0) addFiles(files);
  });
  $('try-sample').addEventListener('click', () => {
    const bytes = Uint8Array.from(atob(brailletextSample.base64), (c) => c.charCodeAt(0));
    addFiles([new File([bytes], brailletextSample.name, { type: 'text/plain' })]);
  });
  $('download-all').addEventListener('click', downloadAll);
  $('close-view').addEventListener('click', () => {
    $('view').hidden = true;
    $('view-body').replaceChildren();
    if (openedFrom && openedFrom.isConnected && openedFrom !== document.body) openedFrom.focus();
    else $('results-heading').focus();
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
    const files = Array.from(event.dataTransfer.files || []);
    if (files.length > 0) addFiles(files);
  });

  // For the tests and for anyone curious: the page is ready once the
  // programs in it have started.
  namerReady.then(() => document.body.setAttribute('data-ready', 'yes'),
                  () => announce('The converters could not be started in this browser.'));
})();
