'use strict';
// The system's Chromium or Firefox, headless, driven by our own small
// clients: Chromium over its DevTools protocol (cdp.js), Firefox over
// WebDriver BiDi (bidi.js). A new empty profile for each run, and no extra
// traffic of its own. Shared by the page's tests, which run the same in
// either.
const fs = require('node:fs');
const path = require('node:path');
const cdp = require('./cdp.js');
const bidi = require('./bidi.js');

const browsers = ['chromium', 'firefox'];

// The browser named `kind` (chromium or firefox) from the command line of a
// test, and its executable.
function fromArguments(kind, executable) {
  if (!browsers.includes(kind)) throw new Error(`the browser must be one of ${browsers.join(', ')}, not ${kind}`);
  return { kind, executable };
}

function chromiumArguments(profile) {
  const args = [
    '--headless',
    '--disable-gpu',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox will not start as root, which a CI container is; a
  // user's never needs this.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

// Starts `which` (from fromArguments), with its profile in a new folder
// under `dir`; returns the browser and a function that closes it and
// removes that folder.
async function launch(which, dir) {
  const profile = fs.mkdtempSync(path.join(dir, `${which.kind}-profile-`));
  const remove = () => fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  let browser;
  try {
    browser = which.kind === 'chromium'
      ? await cdp.start(which.executable, chromiumArguments(profile))
      : await bidi.start(which.executable, profile);
  } catch (error) {
    remove();
    throw error;
  }
  browser.kind = which.kind;
  // Even where this process ends without close(): the browser first, so
  // that nothing writes into the folder as it goes.
  const atExit = () => {
    browser.kill();
    remove();
  };
  process.on('exit', atExit);
  const close = async () => {
    try {
      await browser.close();
    } finally {
      process.removeListener('exit', atExit);
      remove();
    }
  };
  return { browser, close };
}

// Chromium's events for a tab's session, and each of its workers' and
// frames', turned into what the tests record.
function chromiumRecorder(problems, requests) {
  return (session) => {
    session.on('Runtime.exceptionThrown', ({ exceptionDetails: d }) => {
      problems.push(`script error: ${(d.exception && d.exception.description) || d.text}`);
    });
    session.on('Runtime.consoleAPICalled', ({ type, args }) => {
      if (type === 'error') {
        const text = args.map((a) => (a.value !== undefined ? String(a.value) : a.description || a.unserializableValue));
        problems.push(`console error: ${text.join(' ')}`);
      }
    });
    // What Chromium itself reports, such as a refused or failed load.
    session.on('Log.entryAdded', ({ entry }) => {
      if (entry.level === 'error') problems.push(`console error: ${entry.text}${entry.url ? ` (${entry.url})` : ''}`);
    });
    session.on('Network.requestWillBeSent', ({ request }) => requests.push(request.url));
    session.on('Inspector.targetCrashed', () => problems.push('the tab crashed'));
    session.on('attachFailed', (e) => problems.push(`a worker or frame could not be followed: ${e.message}`));
  };
}

// A new tab at `width` x `height` CSS pixels, as a phone's screen where
// `phone` (in Chromium touch, and scrollbars that take no room; in Firefox
// its width and pixels alone, bidi.js says why), that records every script
// error, console error and request.
async function openTab(browser, width, height, phone = false) {
  const problems = [];
  const requests = [];
  const page = browser.kind === 'chromium'
    ? await cdp.newTab(browser.connection, chromiumRecorder(problems, requests))
    : await bidi.newTab(browser.connection, { problem: (p) => problems.push(p), request: (url) => requests.push(url) });
  await page.setViewport({ width, height, deviceScaleFactor: phone ? 2 : 1, isMobile: phone, hasTouch: phone });
  return { page, problems, requests };
}

// Opens `url` and waits until the page can solve: its button is enabled once
// the WebAssembly is ready (and an equation in the address solved).
async function openPage(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('#resi:not([disabled])', { timeout: 60000 });
}

module.exports = { fromArguments, launch, openTab, openPage };
