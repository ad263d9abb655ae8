'use strict';
// The console program, built natively, as the page's oracle: what it
// prints for an input is what the page must show for the same numbers.
const { spawnSync } = require('node:child_process');

const prompt = 'Unesite 3 koeficijenta kvadratne jednacine: ';

// { ok: true, line } with the result line, or { ok: false, message } with
// the error line, each without its line break; anything else the console
// does is a failure of the test itself.
function consoleAnswer(program, input) {
  const run = spawnSync(program, [], { input, timeout: 60000 });
  if (run.error) throw run.error;
  const out = run.stdout.toString('latin1');
  const err = run.stderr.toString('latin1');
  const rest = out.startsWith(prompt) ? out.slice(prompt.length) : null;
  if (run.status === 0 && rest !== null && /^[^\n]*\n$/.test(rest) && err === '') return { ok: true, line: rest.slice(0, -1) };
  if (run.status === 1 && rest === '' && /^[^\n]*\n$/.test(err)) return { ok: false, message: err.slice(0, -1) };
  throw new Error(`the console answered ${JSON.stringify(input.toString().slice(0, 80))} with status ${run.status}, ` +
    `${JSON.stringify(out.slice(0, 200))} and ${JSON.stringify(err.slice(0, 200))}`);
}

module.exports = { consoleAnswer };
