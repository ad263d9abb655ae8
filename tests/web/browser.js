'use strict';
// The system's Chromium, headless, driven over its DevTools protocol by our
// own small client (cdp.js): a new empty profile for each run, and no extra
// traffic of its own. Shared by the page's tests.
const fs = require('node:fs');
const path = require('node:path');
const cdp = require('./cdp.js');

// Starts Chromium at `executable`, with its profile in a new folder under
// `dir`; returns the browser and a function that closes it and removes that
// folder.
async function launch(executable, dir) {
  const profile = fs.mkdtempSync(path.join(dir, 'chromium-profile-'));
  const remove = () => fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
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
  let browser;
  try {
    browser = await cdp.start(executable, args);
  } catch (error) {
    remove();
    throw error;
  }
  // Even where this process ends without close(): Chromium first, so that
  // nothing writes into the folder as it goes.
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

// A new tab at `width` x `height` CSS pixels, as a phone's screen (touch,
// scrollbars that take no room) where `phone`, that records every script
// error, console error and request, its workers' and frames' as well.
async function openTab(browser, width, height, phone = false) {
  const problems = [];
  const requests = [];
  const record = (session) => {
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
  const page = await cdp.newTab(browser.connection, record);
  await page.setViewport({ width, height, deviceScaleFactor: phone ? 2 : 1, isMobile: phone, hasTouch: phone });
  return { page, problems, requests };
}

// Opens `url` and waits until the page can solve: its button is enabled once
// the WebAssembly is ready (and an equation in the address solved).
async function openPage(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('#resi:not([disabled])', { timeout: 60000 });
}

module.exports = { launch, openTab, openPage };
