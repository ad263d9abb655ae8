'use strict';
// Firefox driven over WebDriver BiDi, the W3C protocol it speaks: started
// with --remote-debugging-port=0, it says on standard error where it
// listens, and takes commands and sends answers and events as JSON over a
// WebSocket (websocket.js). Just what the page's tests use, with the same
// tab as cdp.js gives for Chromium (tab.js), on Node.js's standard library
// alone. Every wait has a bound, and says what it waited for when it runs
// out.
const { spawn } = require('node:child_process');
const { EventEmitter } = require('node:events');
const fs = require('node:fs');
const path = require('node:path');
const { Tab: BaseTab, bounded, loadOnly, commandTimeout, waitTimeout } = require('./tab.js');
const websocket = require('./websocket.js');

class Connection extends EventEmitter {
  constructor(socket) {
    super();
    this.setMaxListeners(0);  // each tab listens for its own events
    this.socket = socket;
    this.nextId = 1;
    this.pending = new Map();  // id -> { resolve, reject, method }
    this.closedBecause = null;
    socket.on('message', (text) => {
      let message;
      try {
        message = JSON.parse(text);
      } catch (error) {
        this.close(`Firefox wrote what is not JSON: ${text.slice(0, 200)}`);
        return;
      }
      this.receive(message);
    });
    socket.on('close', (why) => this.close(`the connection to Firefox ended: ${why}`));
  }

  send(method, params = {}, ms = commandTimeout) {
    if (this.closedBecause) return Promise.reject(new Error(`${method}: ${this.closedBecause}`));
    const id = this.nextId++;
    const answer = new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
    this.socket.send(JSON.stringify({ id, method, params }));
    return bounded(answer, ms, `Firefox's answer to ${method}`).finally(() => this.pending.delete(id));
  }

  receive(message) {
    if (message.type === 'event') {
      this.emit(message.method, message.params);
      return;
    }
    const waiting = this.pending.get(message.id);
    if (!waiting) return;
    if (message.type === 'error') waiting.reject(new Error(`${waiting.method}: ${message.error}: ${message.message}`));
    else waiting.resolve(message.result);
  }

  close(why) {
    if (this.closedBecause) return;
    this.closedBecause = why;
    for (const waiting of this.pending.values()) waiting.reject(new Error(`${waiting.method}: ${why}`));
    this.pending.clear();
    this.socket.close();
  }
}

// Preferences beyond those Firefox itself sets once it is remote
// controlled (remote.prefs.recommended): no first-run pages, no default-
// browser question, no traffic of its own, no restored session.
const preferences = {
  'browser.shell.checkDefaultBrowser': false,
  'browser.startup.homepage_override.mstone': 'ignore',
  'browser.startup.page': 0,
  'browser.sessionstore.resume_from_crash': false,
  'browser.newtabpage.enabled': false,
  'browser.tabs.warnOnClose': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'datareporting.healthreport.uploadEnabled': false,
  'toolkit.telemetry.reportingpolicy.firstRun': false,
  'app.normandy.enabled': false,
  'app.update.disabledForTesting': true,
  'extensions.update.enabled': false,
  'extensions.getAddons.cache.enabled': false,
  'browser.region.network.url': '',
  'browser.topsites.contile.enabled': false,
  'network.connectivity-service.enabled': false,
  'network.captive-portal-service.enabled': false,
  'messaging-system.rsexperimentloader.enabled': false,
};

// Starts `executable` with its profile in `profile` (a new empty folder)
// and connects; resolves once a session has begun. The result's close()
// ends Firefox, however it is, within bounds of its own.
async function start(executable, profile) {
  const prefs = Object.entries(preferences).map(([k, v]) => `user_pref(${JSON.stringify(k)}, ${JSON.stringify(v)});\n`);
  fs.writeFileSync(path.join(profile, 'user.js'), prefs.join(''));
  const child = spawn(executable, ['--headless', '--no-remote', '--profile', profile, '--remote-debugging-port=0'], {
    stdio: ['ignore', 'ignore', 'pipe'],
    env: { ...process.env, MOZ_CRASHREPORTER_DISABLE: '1' },
  });
  let said = '';
  let listening;
  const address = new Promise((resolve) => { listening = resolve; });
  child.stderr.on('data', (chunk) => {
    said = (said + chunk.toString('utf8')).slice(-4000);
    const m = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(said);
    if (m) listening(m[1]);
  });
  child.stderr.on('error', () => {});
  const exited = new Promise((resolve) => {
    child.on('exit', (code, signal) => resolve({ code, signal }));
    child.on('error', (error) => resolve({ error }));
  });
  let running = true;
  let connection = null;
  exited.then(({ code, signal, error }) => {
    running = false;
    const how = error ? `could not start: ${error.message}` : `exited (${signal || `status ${code}`})`;
    if (connection) connection.close(`Firefox ${how}${said ? `; it said:\n${said}` : ''}`);
    listening(null);
  });
  const kill = () => {
    if (running) child.kill('SIGKILL');
  };
  process.on('exit', kill);
  const close = async () => {
    try {
      if (running) {
        if (connection) await connection.send('browser.close', {}, 10000).catch(() => {});
        await bounded(exited, 20000, 'Firefox\'s exit, asked to close').catch(kill);
        await bounded(exited, 10000, 'Firefox\'s exit, killed');
      }
    } finally {
      process.removeListener('exit', kill);
      if (connection) connection.close('closed');
      child.stderr.destroy();
    }
  };

  try {
    const url = await bounded(address, 60000, 'Firefox saying where it listens');
    if (!url) throw new Error(`it ended before it listened${said ? `; it said:\n${said}` : ''}`);
    connection = new Connection(await websocket.connect(`${url}/session`));
    const { capabilities } = await connection.send('session.new', { capabilities: {} }, 60000);
    return { connection, version: `${capabilities.browserName} ${capabilities.browserVersion}`, close, kill };
  } catch (error) {
    await close();
    throw new Error(`${executable} did not come up: ${error.message}`);
  }
}

// What a key name stands for in WebDriver's key actions: its own code
// point for a key that types nothing, the character for one that does.
const namedKeys = {
  Enter: '\uE007', Tab: '\uE004', Space: ' ', Shift: '\uE008', Control: '\uE009',
};
// The characters a US keyboard has a key for: the rest are put in as an
// input method would, as cdp.js does.
const onKeys = /^[ -~]$/;

function keyValue(name) {
  if (namedKeys[name]) return namedKeys[name];
  let m = /^Key([A-Z])$/.exec(name);
  if (m) return m[1].toLowerCase();
  m = /^Digit([0-9])$/.exec(name);
  if (m) return m[1];
  if (onKeys.test(name)) return name;
  throw new Error(`no key is called ${JSON.stringify(name)}`);
}

// The keyboard of one tab. Firefox keeps a key that is down down, as its
// modifier, until it is let up, from one action to the next.
class Keyboard {
  constructor(tab) {
    this.tab = tab;
  }

  async actions(list) {
    await this.tab.connection.send('input.performActions', {
      context: this.tab.context,
      actions: [{ type: 'key', id: 'keyboard', actions: list }],
    });
  }

  async down(name) {
    await this.actions([{ type: 'keyDown', value: keyValue(name) }]);
  }

  async up(name) {
    await this.actions([{ type: 'keyUp', value: keyValue(name) }]);
  }

  async press(name) {
    const value = keyValue(name);
    await this.actions([{ type: 'keyDown', value }, { type: 'keyUp', value }]);
  }

  async type(text) {
    for (const ch of text) {
      if (onKeys.test(ch)) await this.press(ch);
      else await this.tab.evaluate((c) => { document.execCommand('insertText', false, c); }, ch);
    }
  }
}

// A BiDi remote value as plain data.
function plain(v) {
  switch (v.type) {
    case 'undefined':
      return undefined;
    case 'null':
      return null;
    case 'string':
    case 'boolean':
      return v.value;
    case 'number':
      return typeof v.value === 'number' ? v.value : Number(v.value);  // NaN, -0, Infinity, -Infinity
    case 'bigint':
      return BigInt(v.value);
    case 'array':
      return v.value.map(plain);
    case 'object':
      return Object.fromEntries(v.value.map(([k, x]) => [typeof k === 'string' ? k : plain(k), plain(x)]));
    default:
      throw new Error(`the page handed back a ${v.type}, which is not plain data`);
  }
}

class Tab extends BaseTab {
  constructor(connection, context) {
    super();
    this.connection = connection;
    this.context = context;
    this.keyboard = new Keyboard(this);
  }

  async goto(url, { waitUntil = 'load', timeout = waitTimeout } = {}) {
    loadOnly(waitUntil);
    await this.connection.send('browsingContext.navigate', { context: this.context, url, wait: 'complete' }, timeout);
  }

  async reload({ waitUntil = 'load', timeout = waitTimeout } = {}) {
    loadOnly(waitUntil);
    await this.connection.send('browsingContext.reload', { context: this.context, wait: 'complete' }, timeout);
  }

  // A string as an expression, or a function called with `args` (passed as
  // JSON); its value, awaited, as plain data.
  async evaluate(fn, ...args) {
    const expression = typeof fn === 'string' ? fn : `(${fn})(...${JSON.stringify(args)})`;
    const r = await this.connection.send('script.evaluate', {
      expression,
      target: { context: this.context },
      awaitPromise: true,
      resultOwnership: 'none',
      userActivation: true,
    });
    if (r.type === 'exception') {
      const d = r.exceptionDetails;
      throw new Error(`in the page: ${(d.exception && d.exception.value) || d.text}`);
    }
    return plain(r.result);
  }

  // Width and height in CSS pixels, and pixels per CSS pixel. WebDriver
  // BiDi, as Firefox 153 speaks it, emulates neither a phone's touch
  // (emulation.setTouchOverride is an unknown command there) nor its
  // browser's ways: a phone here is its width and its pixels.
  async setViewport({ width, height, deviceScaleFactor = 1 }) {
    await this.connection.send('browsingContext.setViewport', {
      context: this.context,
      viewport: { width, height },
      devicePixelRatio: deviceScaleFactor,
    });
  }

  async screenshot({ path: file }) {
    const { data } = await this.connection.send('browsingContext.captureScreenshot', { context: this.context, origin: 'viewport' });
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }

  // How many nodes of the accessibility tree have the ARIA `role` and,
  // where given, the accessible `name`: what a screen reader can find.
  // Firefox 153 matches its own names for roles, which call img image.
  async countAccessible(role, name) {
    const own = { img: 'image' }[role] || role;
    const value = name === undefined ? { role: own } : { role: own, name };
    const { nodes } = await this.connection.send('browsingContext.locateNodes', {
      context: this.context,
      locator: { type: 'accessibility', value },
    });
    return nodes.length;
  }
}

// A new tab on about:blank. `on` gets the events of the tab: 'problem'
// (what the page reported: a script error, a console error) and 'request'
// (an address it asked for).
async function newTab(connection, on) {
  const { context } = await connection.send('browsingContext.create', { type: 'tab' });
  connection.on('log.entryAdded', (entry) => {
    if (entry.source.context !== context) return;
    if (entry.type === 'javascript') on.problem(`script error: ${entry.text}`);
    else if (entry.level === 'error') on.problem(`console error: ${entry.text}`);
  });
  connection.on('network.beforeRequestSent', (e) => {
    if (e.context === context) on.request(e.request.url);
  });
  await connection.send('session.subscribe', {
    events: ['log.entryAdded', 'network.beforeRequestSent'],
    contexts: [context],
  });
  return new Tab(connection, context);
}

module.exports = { start, newTab };
