'use strict';
// What the page's tests ask of a tab in either browser, built on the few
// things each protocol client gives (cdp.js for Chromium, bidi.js for
// Firefox): evaluate, a keyboard, navigation. Every wait has a bound, and
// says what it waited for when it runs out.

// A browser answers a command in milliseconds; this long means it is stuck.
const commandTimeout = 180000;
// A page's load and a selector, unless a call says otherwise.
const waitTimeout = 30000;

// Runs `promise` out against `ms`: rejects, saying `what` did not come,
// once they pass.
function bounded(promise, ms, what) {
  let timer;
  const timeout = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: not within ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

// Navigations wait for the load event: the only wait the tests use.
function loadOnly(waitUntil) {
  if (waitUntil !== 'load') throw new Error(`waiting until ${waitUntil} is not offered, only until load`);
}

// A subclass gives evaluate(fn, ...args) and this.keyboard.
class Tab {
  // `fn` with the first element `selector` matches, and `args`; an error
  // where none does.
  async $eval(selector, fn, ...args) {
    return this.evaluate(`((selector, args) => {
      const element = document.querySelector(selector);
      if (!element) throw new Error('no element matches ' + selector);
      return (${fn})(element, ...args);
    })(${JSON.stringify(selector)}, ${JSON.stringify(args)})`);
  }

  async focus(selector) {
    await this.$eval(selector, (element) => element.focus());
  }

  async type(selector, text) {
    await this.focus(selector);
    await this.keyboard.type(text);
  }

  // Resolves once `selector` matches an element, asking again while the
  // page is between documents.
  async waitForSelector(selector, { timeout = waitTimeout } = {}) {
    const until = Date.now() + timeout;
    let lastError = null;
    for (;;) {
      try {
        if (await this.evaluate((s) => document.querySelector(s) !== null, selector)) return;
        lastError = null;
      } catch (error) {
        lastError = error;
      }
      if (Date.now() >= until) {
        throw new Error(`no element matched ${selector} within ${timeout / 1000} s` +
          (lastError ? ` (last: ${lastError.message})` : ''));
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  // Resolves once the page has handled what the last command set off (a
  // resize, an input event) and drawn the result: two frames on.
  async settled() {
    await this.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  }
}

module.exports = { Tab, bounded, loadOnly, commandTimeout, waitTimeout };
