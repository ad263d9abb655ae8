'use strict';
// How soon the worked solution is there: a measurement, run by hand, not a
// test (tests time nothing). The page marks the moment it shows the line
// (performance mark kvadratna-odgovor) and the moment the worked solution
// is in place (kvadratna-postupak); here each is read after the frame that
// follows, so that layout and painting count too.
//
// - Typed equations of up to 20 digits a field: the time from the line to
//   the worked solution on screen, the section open.
// - Links to equations of 800-digit fields: the time from the start of the
//   navigation to the worked solution on screen, and how long the page was
//   busy with it (from the line to the worked solution).
//
// usage: node steps_timing.js BROWSER EXECUTABLE PAGE [COUNT]
const { pathToFileURL } = require('node:url');
const { fromArguments, launch, openTab, openPage } = require('./browser.js');

const [kind, executable, pageFile, countText = '300'] = process.argv.slice(2);
const pageUrl = pathToFileURL(pageFile).href;

function random(seed) {
  let x = seed;
  return () => {
    x = (x * 48271) % 2147483647;
    return x / 2147483647;
  };
}

// A decimal of 1 to 20 significant digits, a point somewhere or none, and
// now and then an exponent.
function field(next) {
  const count = 1 + Math.floor(next() * 20);
  let digits = String(1 + Math.floor(next() * 9));
  while (digits.length < count) digits += String(Math.floor(next() * 10));
  const point = Math.floor(next() * (count + 1));
  let text = point === count ? digits : `${digits.slice(0, point) || '0'}.${digits.slice(point)}`;
  if (next() < 0.2) text += `e${Math.floor(next() * 60) - 30}`;
  return (next() < 0.5 ? '-' : '') + text;
}

const long800 = (seed) => {
  let digits = '';
  for (let x = seed; digits.length < 800; x = (x * 48271) % 2147483647) digits += String(x % 10);
  return digits;
};

const linked = [
  ['3.' + long800(7), '-1.' + long800(11) + 'e5', '2.' + long800(13) + 'e-3'],
  ['-' + long800(17), long800(19), '1.' + long800(23)],
  [long800(29), '0', '-' + long800(31)],
];

// Runs in the page: solved, then the times of the two marks and of the
// frame after the second.
async function solveTimed(fields) {
  ['a', 'b', 'c'].forEach((id, i) => { document.getElementById(id).value = fields[i]; });
  const before = performance.getEntriesByName('kvadratna-postupak').length;
  document.getElementById('jednacina').requestSubmit();
  while (performance.getEntriesByName('kvadratna-postupak').length === before) await new Promise((resolve) => setTimeout(resolve, 0));
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const shown = performance.now();
  const line = performance.getEntriesByName('kvadratna-odgovor').pop().startTime;
  return shown - line;
}

async function linkTimed() {
  while (!performance.getEntriesByName('kvadratna-postupak').length) await new Promise((resolve) => setTimeout(resolve, 0));
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const shown = performance.now();
  const line = performance.getEntriesByName('kvadratna-odgovor')[0].startTime;
  const steps = performance.getEntriesByName('kvadratna-postupak')[0].startTime;
  return { shown, busy: steps - line, height: document.documentElement.scrollHeight };
}

const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(q * xs.length))];

(async () => {
  const { browser, close } = await launch(fromArguments(kind, executable), process.cwd());
  try {
    const tab = await openTab(browser, 1280, 900);
    await openPage(tab.page, pageUrl);
    await tab.page.evaluate(() => { document.getElementById('postupak').open = true; });
    const next = random(20261218);
    const times = [];
    for (let i = 0; i < Number(countText); ++i) {
      times.push(await tab.page.evaluate(solveTimed, [field(next), field(next), field(next)]));
    }
    console.log(`${kind}: typed, up to 20 digits a field, ${times.length} equations: from the line to the worked ` +
      `solution on screen, median ${quantile(times, 0.5).toFixed(1)} ms, 95th percentile ` +
      `${quantile(times, 0.95).toFixed(1)} ms, at most ${Math.max(...times).toFixed(1)} ms`);
    for (const fields of linked) {
      const runs = [];
      for (let i = 0; i < 5; ++i) {
        const query = new URLSearchParams({ a: fields[0], b: fields[1], c: fields[2] });
        await openPage(tab.page, `${pageUrl}?${query}`);
        runs.push(await tab.page.evaluate(linkTimed));
      }
      console.log(`${kind}: a link, fields of ${fields.map((f) => f.split('e')[0].replace(/[^0-9]/g, '').replace(/^0+/, '').length || 1).join(', ')} digits: ` +
        `on screen ${quantile(runs.map((r) => r.shown), 0.5).toFixed(0)} ms after the navigation began ` +
        `(at most ${Math.max(...runs.map((r) => r.shown)).toFixed(0)}), busy with the worked solution ` +
        `${quantile(runs.map((r) => r.busy), 0.5).toFixed(0)} ms, the page ${runs[0].height} px tall`);
    }
    if (tab.problems.length) console.log(tab.problems);
  } finally {
    await close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
