// The checks of a test in the browser: each one's words printed after "ok:"
// or "FAILED:" with the reason and where it failed, and the number that
// failed, for the exit status. With `only` (a regular expression) the first
// check, which opens the page, and those whose words match run.
'use strict';

function checks({ only = null } = {}) {
  let run = 0;
  let failedCount = 0;
  async function check(what, body) {
    if (only && run++ > 0 && !only.test(what)) return;
    try {
      await body();
      console.log(`ok: ${what}`);
    } catch (error) {
      failedCount++;
      console.log(`FAILED: ${what}`);
      console.log(String((error && error.stack) || error).split('\n').slice(0, 12)
        .map((line) => '    ' + line).join('\n'));
    }
  }
  return { check, failed: () => failedCount };
}

module.exports = { checks };
