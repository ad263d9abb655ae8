'use strict';
// The system's Chromium, headless, driven over its DevTools protocol by
// puppeteer-core: a new empty profile for each run, and no extra traffic of
// its own. Shared by the page's tests.
const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

// Starts Chromium at `executable`, with its profile in a new folder under
// `dir`; returns the browser and a function that closes it and removes that
// folder.
async function launch(executable, dir) {
  const profile = fs.mkdtempSync(path.join(dir, 'chromium-profile-'));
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
  const browser = await puppeteer.launch({ executablePath: executable, ignoreDefaultArgs: true, args, pipe: true });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// A new tab at `width` x `height` CSS pixels, as a phone's screen (touch,
// scrollbars that take no room) where `phone`, that records every script
// error, console error and request.
async function openTab(browser, width, height, phone = false) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: phone ? 2 : 1, isMobile: phone, hasTouch: phone });
  const problems = [];
  const requests = [];
  page.on('pageerror', (e) => problems.push(`script error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
  });
  page.on('request', (r) => requests.push(r.url()));
  return { page, problems, requests };
}

// Opens `url` and waits until the page can solve: its button is enabled once
// the WebAssembly is ready (and an equation in the address solved).
async function openPage(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('#resi:not([disabled])', { timeout: 60000 });
}

module.exports = { launch, openTab, openPage };
