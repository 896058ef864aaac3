// One run of mark2code or code2mark through the WebAssembly build of both
// programs, on the files of one folder: the command line the console
// program gets in; the console bytes, the lines on standard error and the
// exit status out. The folder's files stay on this side, and the module
// reads and writes them a block at a time (Module.webFiles): held in memory
// as bytes (memoryFiles, for the tests under Node) or as Blobs read in
// slices (blobFiles, for the page's workers), so a book of any size costs
// the module only the blocks it works on. Shared by the page's workers and
// the tests under Node.
(function (root) {
  'use strict';

  const encoder = new TextEncoder();
  // The joining of byte pieces is the line handling's (lines.js, loaded
  // before this file in the page's workers).
  const { joinBytes } =
    typeof module === 'object' && module.exports ? require('./lines.js') : root.brailletextLines;

  // How many bytes of a book are read from the browser at once, unless the
  // page says otherwise.
  const kSliceBytes = 8 * 1024 * 1024;

  // Copies `text` into the module's memory as a zero-ended UTF-8 string.
  function utf8InMemory(module, text) {
    const bytes = encoder.encode(text);
    const pointer = module._malloc(bytes.length + 1) >>> 0;
    module.HEAPU8.set(bytes, pointer);
    module.HEAPU8[pointer + bytes.length] = 0;
    return pointer;
  }

  function copyOut(module, pointer, size) {
    return module.HEAPU8.slice(pointer >>> 0, (pointer >>> 0) + (size >>> 0));
  }

  // The parts of a file being written, gathered into pieces of about
  // `pieceBytes` each, so that a long file is a short list of pieces.
  function partsWriter(pieceBytes, piece, whole) {
    let chunks = [];
    let chunkBytes = 0;
    const pieces = [];
    let size = 0;
    return {
      add(bytes) {
        chunks.push(bytes);
        chunkBytes += bytes.length;
        size += bytes.length;
        if (chunkBytes >= pieceBytes) {
          pieces.push(piece(chunks));
          chunks = [];
          chunkBytes = 0;
        }
      },
      size: () => size,
      finish() {
        if (chunks.length > 0) pieces.push(piece(chunks));
        return whole(pieces);
      },
    };
  }

  // The files of a folder, over `store` (a Map from name to the file):
  // `readSlice(file, offset, length)` gives bytes of a file, `sizeOf` its
  // size, `writer()` a new file's parts. A read the browser refuses is kept
  // in `failures` (name -> the browser's reason).
  function folder(module, store, sizeOf, readSlice, writer) {
    const writing = new Map();
    const failures = new Map();
    return {
      store,
      failures,
      size: (name) => (writing.has(name) ? writing.get(name).size() :
        store.has(name) ? sizeOf(store.get(name)) : -1),
      read(name, offset, pointer, capacity) {
        const file = store.get(name);
        if (file === undefined) return -1;
        try {
          const bytes = readSlice(file, offset, Math.min(capacity, Math.max(0, sizeOf(file) - offset)));
          module.HEAPU8.set(bytes, pointer);
          return bytes.length;
        } catch (error) {
          failures.set(name, reasonOf(error));
          return -1;
        }
      },
      create(name) {
        store.delete(name);
        writing.set(name, writer());
        return true;
      },
      write(name, pointer, size) {
        const parts = writing.get(name);
        if (!parts) return false;
        try {
          parts.add(module.HEAPU8.slice(pointer, pointer + size));
          return true;
        } catch (error) {
          failures.set(name, reasonOf(error));
          return false;
        }
      },
      close(name) {
        const parts = writing.get(name);
        if (!parts) return false;
        writing.delete(name);
        try {
          store.set(name, parts.finish());
          return true;
        } catch (error) {
          failures.set(name, reasonOf(error));
          return false;
        }
      },
      remove(name) {
        writing.delete(name);
        return store.delete(name);
      },
    };
  }

  function reasonOf(error) {
    if (error && error.name && error.message) return `${error.name}: ${error.message}`;
    return String(error && error.message || error);
  }

  // A folder of files held as bytes (Uint8Array), read at most
  // `sliceBytes` at a time.
  function memoryFiles(module, store, sliceBytes = kSliceBytes) {
    return folder(module, store, (bytes) => bytes.length,
                  (bytes, offset, length) => bytes.subarray(offset, offset + Math.min(length, sliceBytes)),
                  () => partsWriter(sliceBytes, joinBytes, joinBytes));
  }

  // A folder of files held as Blobs (a chosen File is one), read a slice
  // of `sliceBytes` at a time with the worker's FileReaderSync; a file
  // written becomes a Blob of pieces of about that size, which the browser
  // keeps outside the worker's memory.
  function blobFiles(module, store, sliceBytes = kSliceBytes) {
    const reader = new FileReaderSync();
    let slice = null;  // { file, start, bytes }: the slice last read
    const readSlice = (file, offset, length) => {
      if (length === 0) return new Uint8Array(0);
      if (!slice || slice.file !== file || offset < slice.start || offset >= slice.start + slice.bytes.length) {
        slice = null;
        const end = Math.min(file.size, offset + sliceBytes);
        slice = { file, start: offset, bytes: new Uint8Array(reader.readAsArrayBuffer(file.slice(offset, end))) };
        if (slice.bytes.length !== end - offset) {
          slice = null;
          throw new Error('the file changed while it was read');
        }
      }
      const at = offset - slice.start;
      return slice.bytes.subarray(at, at + Math.min(length, slice.bytes.length - at));
    };
    const files = folder(module, store, (blob) => blob.size, readSlice,
                         () => partsWriter(sliceBytes, (chunks) => new Blob(chunks), (pieces) => new Blob(pieces)));
    files.forget = () => { slice = null; };
    return files;
  }

  // args: the command line after the program's name, as typed; files: the
  // folder of the run (memoryFiles or blobFiles).
  function runInFolder(module, program, args, files) {
    module.webFiles = files;
    const joined = [program].concat(args).map((arg) => encoder.encode(arg));
    let total = 0;
    for (const arg of joined) total += arg.length + 1;
    const argsPointer = module._malloc(total) >>> 0;
    let at = argsPointer;
    for (const arg of joined) {
      module.HEAPU8.set(arg, at);
      module.HEAPU8[at + arg.length] = 0;
      at += arg.length + 1;
    }
    const programPointer = utf8InMemory(module, program);
    const status = module._web_run(programPointer, argsPointer, total);
    module._free(argsPointer);
    module._free(programPointer);
    const mapAt = (module._web_line_map_data() >>> 0) / 4;
    const result = {
      status,
      console: copyOut(module, module._web_console_data(), module._web_console_size()),
      errors: copyOut(module, module._web_errors_data(), module._web_errors_size()),
      // The kind of the message that ended the run, as the programs name
      // it, and its line: "" where the run ended with none of those.
      kind: module.UTF8ToString(module._web_message_kind() >>> 0),
      message: module.UTF8ToString(module._web_message_line() >>> 0),
      failures: files.failures,
      // For each line of the markup text code2mark made, the first and the
      // last line of the coded book it came from, as pairs (the first lines only).
      lineMap: module.HEAPU32.slice(mapAt, mapAt + module._web_line_map_size()),
    };
    module._web_release();
    module.webFiles = null;
    return result;
  }

  // One run on a book of bytes in a folder of its own, with every file the
  // run leaves as bytes: { status, console, errors, files }.
  function runProgram(module, program, args, inputName, bytes, sliceBytes) {
    const store = new Map([[inputName, bytes]]);
    const run = runInFolder(module, program, args, memoryFiles(module, store, sliceBytes));
    return { status: run.status, console: run.console, errors: run.errors, kind: run.kind, message: run.message,
             files: Object.fromEntries(store) };
  }

  // The name drop to convert gives the file it makes from `name` on the
  // given attempt (1 for the first): "book.txt" gives "book.bru" for
  // mark2code, then "book (2).bru".
  function dropName(module, name, program, attempt) {
    const characters = Array.from(name, (c) => c.codePointAt(0));
    const pointer = module._malloc(4 * characters.length + 4) >>> 0;
    module.HEAPU32.set(characters, pointer / 4);
    const programPointer = utf8InMemory(module, program);
    const made = module._web_drop_name(pointer, characters.length, programPointer, attempt) >>> 0;
    module._free(pointer);
    module._free(programPointer);
    let text = '';
    for (let at = made / 4; module.HEAPU32[at] !== 0; at++) {
      text += String.fromCodePoint(module.HEAPU32[at]);
    }
    return text;
  }

  // The first name of that rule that is not in `taken` (a Set).
  function freeDropName(module, name, program, taken) {
    for (let attempt = 1; ; attempt++) {
      const made = dropName(module, name, program, attempt);
      if (!taken.has(made)) return made;
    }
  }

  const api = { runProgram, runInFolder, memoryFiles, blobFiles, dropName, freeDropName, kSliceBytes };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.brailletextConverter = api;
})(typeof self !== 'undefined' ? self : this);
