'use strict';
// The console program, built natively, as the page's oracle: what it
// prints for an input is what the page must show for the same numbers.
const { execFile, spawnSync } = require('node:child_process');

const prompt = 'Unesite 3 koeficijenta kvadratne jednacine: ';

// { ok: true, line } with the result line, or { ok: false, message } with
// the error line, each without its line break; anything else the console
// does is a failure of the test itself.
function answerOf(input, status, stdout, stderr) {
  const out = stdout.toString('latin1');
  const err = stderr.toString('latin1');
  const rest = out.startsWith(prompt) ? out.slice(prompt.length) : null;
  if (status === 0 && rest !== null && /^[^\n]*\n$/.test(rest) && err === '') return { ok: true, line: rest.slice(0, -1) };
  if (status === 1 && rest === '' && /^[^\n]*\n$/.test(err)) return { ok: false, message: err.slice(0, -1) };
  throw new Error(`the console answered ${JSON.stringify(input.toString().slice(0, 80))} with status ${status}, ` +
    `${JSON.stringify(out.slice(0, 200))} and ${JSON.stringify(err.slice(0, 200))}`);
}

function consoleAnswer(program, input) {
  const run = spawnSync(program, [], { input, timeout: 60000 });
  if (run.error) throw run.error;
  return answerOf(input, run.status, run.stdout, run.stderr);
}

// The console's answers to many inputs, `parallel` runs at a time, in order.
async function consoleAnswers(program, inputs, parallel = 4) {
  const one = (input) => new Promise((resolve, reject) => {
    const child = execFile(program, [], { encoding: 'buffer', timeout: 60000 }, (error, stdout, stderr) => {
      if (error && typeof error.code !== 'number') reject(error);
      else {
        try {
          resolve(answerOf(input, error ? error.code : 0, stdout, stderr));
        } catch (e) {
          reject(e);
        }
      }
    });
    child.stdin.end(input);
  });
  const answers = new Array(inputs.length);
  let next = 0;
  const worker = async () => {
    while (next < inputs.length) {
      const i = next++;
      answers[i] = await one(inputs[i]);
    }
  };
  await Promise.all(Array.from({ length: parallel }, worker));
  return answers;
}

module.exports = { consoleAnswer, consoleAnswers };
