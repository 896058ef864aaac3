// One run of mark2code or code2mark through the WebAssembly build of both
// programs, on one file held in memory: the command line the console
// program gets, the book's bytes in; every file the run leaves, the console
// bytes, the lines on standard error and the exit status out. Shared by the
// page's workers and the tests under Node.
(function (root) {
  'use strict';

  const encoder = new TextEncoder();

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

  // args: the command line after the program's name, as typed;
  // inputName: the name of the book in the run's folder; bytes: the book.
  function runProgram(module, program, args, inputName, bytes) {
    const input = module._web_input_buffer(bytes.length) >>> 0;
    module.HEAPU8.set(bytes, input);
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
    const namePointer = utf8InMemory(module, inputName);
    const status = module._web_run(programPointer, argsPointer, total, namePointer);
    module._free(argsPointer);
    module._free(programPointer);
    module._free(namePointer);

    const files = {};
    const count = module._web_file_count() >>> 0;
    for (let i = 0; i < count; i++) {
      const name = module.UTF8ToString(module._web_file_name(i) >>> 0);
      files[name] = copyOut(module, module._web_file_data(i), module._web_file_size(i));
    }
    const result = {
      status,
      console: copyOut(module, module._web_console_data(), module._web_console_size()),
      errors: copyOut(module, module._web_errors_data(), module._web_errors_size()),
      files,
    };
    module._web_release();
    return result;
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

  const api = { runProgram, dropName, freeDropName };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.brailletextConverter = api;
})(typeof self !== 'undefined' ? self : this);
