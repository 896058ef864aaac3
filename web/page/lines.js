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

  // How far ahead the comparison looks for the two files to agree again.
  const kLookAhead = 40;

  // The places where `after` differs from `before`, each
  // { beforeLine, beforeLines, afterLine, afterLines } with lines counted
  // from 1. Where two lines differ, the comparison looks a little way ahead
  // in both for the nearest pair of equal lines, so that lines joined,
  // split, dropped or added show as one change. `same` says when two lines
  // count as equal.
  function compareLines(before, after, same) {
    const changes = [];
    let i = 0;
    let j = 0;
    const add = (di, dj) => {
      const last = changes[changes.length - 1];
      if (last && last.beforeLine + last.beforeLines.length === i + 1 &&
          last.afterLine + last.afterLines.length === j + 1) {
        last.beforeLines.push(...before.slice(i, i + di));
        last.afterLines.push(...after.slice(j, j + dj));
      } else {
        changes.push({ beforeLine: i + 1, beforeLines: before.slice(i, i + di),
                       afterLine: j + 1, afterLines: after.slice(j, j + dj) });
      }
      i += di;
      j += dj;
    };
    while (i < before.length || j < after.length) {
      if (i < before.length && j < after.length && same(before[i], after[j])) {
        i++;
        j++;
        continue;
      }
      if (i >= before.length) { add(0, after.length - j); break; }
      if (j >= after.length) { add(before.length - i, 0); break; }
      // The nearest pair of equal lines within the look-ahead.
      let best = null;
      for (let di = 0; di <= kLookAhead && i + di < before.length; di++) {
        for (let dj = 0; dj <= kLookAhead && j + dj < after.length; dj++) {
          if ((di > 0 || dj > 0) && (best === null || di + dj < best[0] + best[1]) &&
              same(before[i + di], after[j + dj])) {
            best = [di, dj];
            break;
          }
        }
      }
      if (best === null) add(1, 1);
      else add(best[0], best[1]);
    }
    return changes;
  }

  const api = { decodeText, splitLines, compareLines };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.brailletextLines = api;
})(typeof self !== 'undefined' ? self : this);
