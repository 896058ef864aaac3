// The lines of a file as the page shows them, and the comparison of two
// files line by line for the round-trip check. Shared by the page, its
// workers and the tests under Node.
(function (root) {
  'use strict';

  // The text of a file for people: UTF-8 where it is that, else the
  // Windows code page most books are saved in; a leading byte-order mark
  // is not shown.
  function decodeText(bytes) {
    let start = 0;
    if (bytes.length >= 3 && bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf) start = 3;
    const body = bytes.subarray(start);
    try {
      return new TextDecoder('utf-8', { fatal: true }).decode(body);
    } catch (notUtf8) {
      return new TextDecoder('windows-1252').decode(body);
    }
  }

  // The lines of a text, without their line ends (LF or CR LF). A text that
  // ends with a line end has no empty line after it.
  function splitLines(text) {
    if (text === '') return [];
    const lines = text.split(/\r?\n/);
    if (lines[lines.length - 1] === '') lines.pop();
    return lines;
  }

  // The text of one line for people, decoded on its own as decodeText
  // decodes a file.
  function decodeLine(bytes) {
    try {
      return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    } catch (notUtf8) {
      return new TextDecoder('windows-1252').decode(bytes);
    }
  }

  // The lines of a file of `size` bytes read a slice at a time
  // (`readSlice(offset, length)` gives a Uint8Array), as splitLines gives
  // them, each decoded on its own: a cursor whose at(k) is the k-th line
  // from where it stands (undefined past the end) and advance(n) moves on.
  // With endAtCtrlZ, nothing after the first Ctrl-Z is read, as mark2code
  // reads a book.
  function lineCursor(size, readSlice, sliceBytes, endAtCtrlZ) {
    const ahead = [];
    let offset = 0;
    let partial = [];
    let ended = size === 0;
    let atStart = true;
    const finishLine = (bytes) => {
      let end = bytes.length;
      if (end > 0 && bytes[end - 1] === 0x0d) end--;
      ahead.push(decodeLine(bytes.subarray(0, end)));
    };
    const fill = () => {
      let bytes = readSlice(offset, Math.min(sliceBytes, size - offset));
      offset += bytes.length;
      if (bytes.length === 0) offset = size;
      if (atStart) {
        atStart = false;
        if (bytes.length >= 3 && bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf) bytes = bytes.subarray(3);
      }
      if (endAtCtrlZ) {
        const stop = bytes.indexOf(0x1a);
        if (stop >= 0) {
          bytes = bytes.subarray(0, stop);
          offset = size;
        }
      }
      let start = 0;
      for (let at = bytes.indexOf(0x0a); at >= 0; at = bytes.indexOf(0x0a, start)) {
        partial.push(bytes.subarray(start, at));
        finishLine(partial.length === 1 ? partial[0] : joinBytes(partial));
        partial = [];
        start = at + 1;
      }
      if (start < bytes.length) partial.push(bytes.slice(start));
      if (offset >= size) {
        ended = true;
        if (partial.length > 0) finishLine(joinBytes(partial));
        partial = [];
      }
    };
    // The lines read and not yet passed are ahead[first...]; the ones passed
    // are let go a slice at a time.
    let first = 0;
    return {
      at(k) {
        while (ahead.length <= first + k && !ended) fill();
        return ahead[first + k];
      },
      advance(n) {
        first += n;
        if (first > 4096 && first * 2 > ahead.length) {
          ahead.splice(0, first);
          first = 0;
        }
      },
    };
  }

  // The bytes of `parts` (Uint8Arrays) in one piece.
  function joinBytes(parts) {
    let total = 0;
    for (const part of parts) total += part.length;
    const all = new Uint8Array(total);
    let at = 0;
    for (const part of parts) {
      all.set(part, at);
      at += part.length;
    }
    return all;
  }

  // A cursor over lines held in an array.
  function arrayCursor(lines) {
    let start = 0;
    return { at: (k) => lines[start + k], advance(n) { start += n; } };
  }

  // How far ahead the comparison looks for the two files to agree again.
  const kLookAhead = 40;
  // The lines of each side a place keeps to be shown; beforeCount and
  // afterCount count them all.
  const kLinesKept = 1000;

  // The places where `after` differs from `before` (arrays of lines, or
  // cursors), each { beforeLine, beforeLines, afterLine, afterLines } with
  // lines counted from 1. Where two lines differ, the comparison looks a
  // little way ahead in both for the nearest pair of equal lines, so that
  // lines joined, split, dropped or added show as one change. `same` says
  // when two lines count as equal. Only the first `keep` places are kept
  // (all unless given); the returned list's `total` counts every place, and
  // its `linesBefore` and `linesAfter` the lines of both.
  //
  // Places found by looking ahead stand alone, so each can be explained
  // line for line; runs of lines with no equal pair near are one place.
  // With `alsoDiffer`, two lines `same` takes as equal but `alsoDiffer`
  // tells apart are a place of their own too (blanks at the end, say).
  function compareLines(before, after, same, keep = Infinity, alsoDiffer = null) {
    const one = Array.isArray(before) ? arrayCursor(before) : before;
    const two = Array.isArray(after) ? arrayCursor(after) : after;
    const changes = [];
    changes.total = 0;
    let i = 0;
    let j = 0;
    let lastEnd = null;  // where the last place ended: [i, j]
    let previous;  // the line of `before` just before where the comparison stands
    const add = (di, dj, merge = true) => {
      const beforeLines = [];
      const afterLines = [];
      for (let k = 0; k < di; k++) beforeLines.push(one.at(k));
      for (let k = 0; k < dj; k++) afterLines.push(two.at(k));
      const last = changes[changes.length - 1];
      if (merge && lastEnd && lastEnd[0] === i && lastEnd[1] === j && changes.open !== false) {
        if (last && last.open) {
          last.beforeCount += di;
          last.afterCount += dj;
          last.beforeLines.push(...beforeLines.slice(0, Math.max(0, kLinesKept - last.beforeLines.length)));
          last.afterLines.push(...afterLines.slice(0, Math.max(0, kLinesKept - last.afterLines.length)));
        }
      } else {
        changes.total++;
        if (last) last.open = false;
        if (changes.length < keep) changes.push({ beforeLine: i + 1, beforeLines, beforeCount: di, afterLine: j + 1, afterLines,
                                                 afterCount: dj, previous, open: true });
      }
      if (di > 0) previous = one.at(di - 1);
      one.advance(di);
      two.advance(dj);
      i += di;
      j += dj;
      lastEnd = [i, j];
      changes.open = merge;
    };
    for (;;) {
      const a = one.at(0);
      const b = two.at(0);
      if (a === undefined && b === undefined) break;
      if (a !== undefined && b !== undefined && same(a, b)) {
        if (alsoDiffer && alsoDiffer(a, b)) {
          add(1, 1, false);
          continue;
        }
        previous = a;
        one.advance(1);
        two.advance(1);
        i++;
        j++;
        continue;
      }
      if (a === undefined || b === undefined) {
        let n = 0;
        const rest = a === undefined ? two : one;
        while (rest.at(n) !== undefined && n < kLookAhead) n++;
        if (a === undefined) add(0, n); else add(n, 0);
        continue;
      }
      // The nearest pair of equal lines within the look-ahead.
      let best = null;
      for (let di = 0; di <= kLookAhead && one.at(di) !== undefined; di++) {
        for (let dj = 0; dj <= kLookAhead && two.at(dj) !== undefined; dj++) {
          if ((di > 0 || dj > 0) && (best === null || di + dj < best[0] + best[1]) &&
              same(one.at(di), two.at(dj))) {
            best = [di, dj];
            break;
          }
        }
      }
      if (best === null) add(1, 1);
      else add(best[0], best[1], false);
    }
    for (const change of changes) delete change.open;
    delete changes.open;
    changes.linesBefore = i;
    changes.linesAfter = j;
    return changes;
  }

  const api = { decodeText, decodeLine, splitLines, lineCursor, compareLines, joinBytes };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.brailletextLines = api;
})(typeof self !== 'undefined' ? self : this);
