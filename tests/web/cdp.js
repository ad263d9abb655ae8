'use strict';
// Chromium driven over its DevTools protocol, through the pipe it opens with
// --remote-debugging-pipe: it reads commands on its descriptor 3 and writes
// answers and events on its descriptor 4, each message JSON ended by a NUL
// byte. Just what the page's tests use, on Node.js's standard library alone,
// so that they need nothing fetched to run. Every wait has a bound, and says
// what it waited for when it runs out.
const { spawn } = require('node:child_process');
const { EventEmitter } = require('node:events');
const fs = require('node:fs');
const { Tab: BaseTab, bounded, loadOnly, commandTimeout, waitTimeout } = require('./tab.js');

// One target's share of the pipe (the browser's own where `id` is
// undefined): its commands, and its events, emitted by method name.
class Session extends EventEmitter {
  constructor(connection, id) {
    super();
    this.connection = connection;
    this.id = id;
  }

  send(method, params = {}, ms = commandTimeout) {
    if (this.endedBecause) return Promise.reject(new Error(`${method}: ${this.endedBecause}`));
    return this.connection.send(method, params, this.id, ms);
  }
}

class Connection {
  constructor(writer, reader) {
    this.writer = writer;
    this.nextId = 1;
    this.pending = new Map();  // id -> { resolve, reject, method, session }
    this.sessions = new Map([[undefined, new Session(this, undefined)]]);
    this.closedBecause = null;
    // A message may arrive in pieces, and several in one piece.
    let parts = [];
    reader.on('data', (chunk) => {
      let start = 0;
      for (let end = chunk.indexOf(0); end !== -1; end = chunk.indexOf(0, start)) {
        parts.push(chunk.subarray(start, end));
        const text = Buffer.concat(parts).toString('utf8');
        parts = [];
        start = end + 1;
        let message;
        try {
          message = JSON.parse(text);
        } catch (error) {
          this.close(`Chromium wrote what is not JSON: ${text.slice(0, 200)}`);
          return;
        }
        this.receive(message);
      }
      if (start < chunk.length) parts.push(chunk.subarray(start));
    });
  }

  get browser() {
    return this.sessions.get(undefined);
  }

  send(method, params, sessionId, ms) {
    if (this.closedBecause) return Promise.reject(new Error(`${method}: ${this.closedBecause}`));
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId !== undefined) message.sessionId = sessionId;
    const answer = new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method, session: sessionId });
    });
    this.writer.write(JSON.stringify(message) + '\0');
    return bounded(answer, ms, `Chromium's answer to ${method}`).finally(() => this.pending.delete(id));
  }

  receive(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      if (!waiting) return;
      if (message.error) {
        waiting.reject(new Error(`${waiting.method}: ${message.error.message} ${message.error.data || ''}`.trim()));
        return;
      }
      // Chromium tells of the session in an event first, but this answer is
      // all that a session needs.
      const sessionId = waiting.method === 'Target.attachToTarget' && message.result.sessionId;
      if (sessionId && !this.sessions.has(sessionId)) this.sessions.set(sessionId, new Session(this, sessionId));
      waiting.resolve(message.result);
      return;
    }
    // A new target's session, known before any of its own events can come.
    if (message.method === 'Target.attachedToTarget') {
      this.sessions.set(message.params.sessionId, new Session(this, message.params.sessionId));
    }
    const session = this.sessions.get(message.sessionId);
    if (session) session.emit(message.method, message.params);
    if (message.method === 'Target.detachedFromTarget') this.endSession(message.params.sessionId, 'the tab went away');
    if (message.method === 'Inspector.targetCrashed') this.endSession(message.sessionId, 'the tab crashed');
  }

  // Fails what a session still waits for, and what it would be asked later:
  // no answer will come now.
  endSession(sessionId, why) {
    const session = this.sessions.get(sessionId);
    if (session) session.endedBecause = why;
    for (const [id, waiting] of this.pending) {
      if (waiting.session === sessionId) {
        this.pending.delete(id);
        waiting.reject(new Error(`${waiting.method}: ${why}`));
      }
    }
  }

  close(why) {
    if (this.closedBecause) return;
    this.closedBecause = why;
    for (const waiting of this.pending.values()) waiting.reject(new Error(`${waiting.method}: ${why}`));
    this.pending.clear();
  }
}

// Starts `executable` with `args` and the pipe; resolves once it answers.
// The result's close() ends it, however it is, within bounds of its own.
async function start(executable, args) {
  const child = spawn(executable, [...args, '--remote-debugging-pipe'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'],
  });
  // The last of what it says, for when it stops unasked.
  let said = '';
  child.stderr.on('data', (chunk) => {
    said = (said + chunk.toString('utf8')).slice(-4000);
  });
  const exited = new Promise((resolve) => {
    child.on('exit', (code, signal) => resolve({ code, signal }));
    child.on('error', (error) => resolve({ error }));
  });
  const connection = new Connection(child.stdio[3], child.stdio[4]);
  // A pipe Chromium has closed, written to or read: its exit below says why.
  for (const stream of [child.stderr, child.stdio[3], child.stdio[4]]) stream.on('error', () => {});
  let running = true;
  exited.then(({ code, signal, error }) => {
    running = false;
    const how = error ? `could not start: ${error.message}` : `exited (${signal || `status ${code}`})`;
    connection.close(`Chromium ${how}${said ? `; it said:\n${said}` : ''}`);
  });

  const kill = () => {
    if (running) child.kill('SIGKILL');
  };
  // Whatever ends this process, Chromium goes with it.
  process.on('exit', kill);
  const close = async () => {
    try {
      if (running) {
        // Its answer may not come: it can be gone before writing it.
        await connection.browser.send('Browser.close', {}, 10000).catch(() => {});
        await bounded(exited, 10000, 'Chromium\'s exit, asked to close').catch(kill);
        await bounded(exited, 10000, 'Chromium\'s exit, killed');
      }
    } finally {
      process.removeListener('exit', kill);
      // Whatever Chromium left behind on these pipes would keep this
      // process alive.
      for (const stream of [child.stderr, child.stdio[3], child.stdio[4]]) if (stream) stream.destroy();
    }
  };

  try {
    const version = await connection.browser.send('Browser.getVersion', {}, 60000);
    return { connection, version, close, kill };
  } catch (error) {
    await close();
    throw new Error(`${executable} did not come up: ${error.message}`);
  }
}

// The key a name or a character stands for, on a US keyboard: what
// Input.dispatchKeyEvent needs to make the events a person's press does.
const namedKeys = {
  Enter: { key: 'Enter', code: 'Enter', keyCode: 13, text: '\r' },
  Tab: { key: 'Tab', code: 'Tab', keyCode: 9 },
  Space: { key: ' ', code: 'Space', keyCode: 32, text: ' ' },
  Shift: { key: 'Shift', code: 'ShiftLeft', keyCode: 16, location: 1, modifier: 8 },
  Control: { key: 'Control', code: 'ControlLeft', keyCode: 17, location: 1, modifier: 2 },
};
// Each printable character that is not a letter or a digit: its key's code
// and key code, the character shifted or not.
const punctuation = {
  ' ': ['Space', 32], '-': ['Minus', 189], _: ['Minus', 189], '=': ['Equal', 187], '+': ['Equal', 187],
  '.': ['Period', 190], '>': ['Period', 190], ',': ['Comma', 188], '<': ['Comma', 188],
  ';': ['Semicolon', 186], ':': ['Semicolon', 186], '/': ['Slash', 191], '?': ['Slash', 191],
  "'": ['Quote', 222], '"': ['Quote', 222], '`': ['Backquote', 192], '~': ['Backquote', 192],
  '[': ['BracketLeft', 219], '{': ['BracketLeft', 219], ']': ['BracketRight', 221], '}': ['BracketRight', 221],
  '\\': ['Backslash', 220], '|': ['Backslash', 220],
  '!': ['Digit1', 49], '@': ['Digit2', 50], '#': ['Digit3', 51], $: ['Digit4', 52], '%': ['Digit5', 53],
  '^': ['Digit6', 54], '&': ['Digit7', 55], '*': ['Digit8', 56], '(': ['Digit9', 57], ')': ['Digit0', 48],
};

function keyOf(name) {
  if (namedKeys[name]) return namedKeys[name];
  let m = /^Key([A-Z])$/.exec(name);
  if (m) return { key: m[1].toLowerCase(), code: name, keyCode: m[1].charCodeAt(0), text: m[1].toLowerCase() };
  m = /^Digit([0-9])$/.exec(name);
  if (m) return { key: m[1], code: name, keyCode: m[1].charCodeAt(0), text: m[1] };
  if (/^[a-zA-Z]$/.test(name)) {
    const upper = name.toUpperCase();
    return { key: name, code: `Key${upper}`, keyCode: upper.charCodeAt(0), text: name };
  }
  if (/^[0-9]$/.test(name)) return { key: name, code: `Digit${name}`, keyCode: name.charCodeAt(0), text: name };
  if (punctuation[name]) return { key: name, code: punctuation[name][0], keyCode: punctuation[name][1], text: name };
  return null;
}

// The keyboard of one tab: keys held down stay down, as their modifiers,
// until let up.
class Keyboard {
  constructor(session) {
    this.session = session;
    this.modifiers = 0;
  }

  static known(name) {
    const key = keyOf(name);
    if (!key) throw new Error(`no key is called ${JSON.stringify(name)}`);
    return key;
  }

  async down(name) {
    const key = Keyboard.known(name);
    this.modifiers |= key.modifier || 0;
    // With Control held a key types nothing, as on a real keyboard.
    const text = this.modifiers & ~8 ? undefined : key.text;
    await this.session.send('Input.dispatchKeyEvent', {
      type: text ? 'keyDown' : 'rawKeyDown',
      modifiers: this.modifiers,
      windowsVirtualKeyCode: key.keyCode,
      code: key.code,
      key: key.key,
      text,
      unmodifiedText: text,
      location: key.location || 0,
    });
  }

  async up(name) {
    const key = Keyboard.known(name);
    this.modifiers &= ~(key.modifier || 0);
    await this.session.send('Input.dispatchKeyEvent', {
      type: 'keyUp',
      modifiers: this.modifiers,
      windowsVirtualKeyCode: key.keyCode,
      code: key.code,
      key: key.key,
      location: key.location || 0,
    });
  }

  async press(name) {
    await this.down(name);
    await this.up(name);
  }

  // Each character by its key where a US keyboard has one, any other (a
  // tab, a no-break space, a digit of another script) put in as an input
  // method would.
  async type(text) {
    for (const ch of text) {
      if (keyOf(ch)) await this.press(ch);
      else await this.session.send('Input.insertText', { text: ch });
    }
  }
}

// A value handed back by Runtime.evaluate, as plain data.
function valueOf(result, what) {
  if (result.exceptionDetails) {
    const d = result.exceptionDetails;
    throw new Error(`${what}: ${(d.exception && d.exception.description) || d.text}`);
  }
  const r = result.result;
  if (r.unserializableValue !== undefined) {
    const u = r.unserializableValue;
    return u.endsWith('n') ? BigInt(u.slice(0, -1)) : Number(u);
  }
  return r.value;
}

// Which nodes of Chromium's accessibility tree a screen reader presents:
// not those ignored or hidden; landmarks, controls, and anything focusable,
// live or otherwise announced; and elsewhere, outside controls, the leaves
// that have a name or a description. A text field, a piece of text or an
// image is a leaf whatever it holds, and so is a named heading with nothing
// focusable inside.
const controlRoles = new Set(['button', 'checkbox', 'ColorWell', 'combobox', 'DisclosureTriangle', 'listbox', 'menu',
  'menubar', 'menuitem', 'menuitemcheckbox', 'menuitemradio', 'radio', 'scrollbar', 'searchbox', 'slider',
  'spinbutton', 'switch', 'tab', 'textbox', 'tree', 'treeitem']);
const landmarkRoles = new Set(['banner', 'complementary', 'contentinfo', 'form', 'main', 'navigation', 'region', 'search']);
const textRoles = new Set(['LineBreak', 'text', 'InlineTextBox', 'StaticText']);
const wholeRoles = new Set(['doc-cover', 'graphics-symbol', 'img', 'image', 'Meter', 'scrollbar', 'slider', 'separator',
  'progressbar']);

function accessibleTree(axNodes) {
  const byId = new Map();
  for (const n of axNodes) {
    const props = {};
    for (const p of n.properties || []) props[p.name] = p.value.value;
    byId.set(n.nodeId, {
      role: n.role ? n.role.value : 'Unknown',
      name: n.name ? n.name.value : '',
      description: n.description ? n.description.value : undefined,
      ignored: n.ignored,
      props,
      childIds: n.childIds || [],
      children: [],
    });
  }
  for (const node of byId.values()) {
    for (const id of node.childIds) if (byId.has(id)) node.children.push(byId.get(id));
  }
  const focusableInside = (node) => node.children.some((c) => c.props.focusable || focusableInside(c));
  const isLeaf = (node) => {
    if (node.children.length === 0) return true;
    const plainField = 'editable' in node.props ? node.props.editable !== 'richtext'
      : node.role === 'textbox' || node.role === 'searchbox';
    if (plainField || textRoles.has(node.role) || wholeRoles.has(node.role)) return true;
    if (focusableInside(node)) return false;
    return node.role === 'heading' && !!node.name;
  };
  const presented = (node, insideControl) => {
    const p = node.props;
    if (node.role === 'Ignored' || p.hidden || node.ignored) return false;
    if (landmarkRoles.has(node.role) || controlRoles.has(node.role)) return true;
    if (p.focusable || p.editable === 'richtext' || p.busy || (p.live && p.live !== 'off') || p.modal ||
      'errormessage' in p || 'details' in p || p.roledescription) return true;
    if (insideControl) return false;
    return isLeaf(node) && (!!node.name || !!node.description);
  };
  if (axNodes.length === 0) return null;
  const root = byId.get(axNodes[0].nodeId);
  const kept = new Set();
  (function collect(node, insideControl) {
    if (presented(node, insideControl)) kept.add(node);
    if (isLeaf(node)) return;
    for (const c of node.children) collect(c, insideControl || controlRoles.has(node.role));
  })(root, false);
  // The kept nodes, each under its nearest kept ancestor.
  const shape = (node) => {
    const children = node.children.flatMap(shape);
    if (!kept.has(node)) return children;
    const out = { role: node.role, name: node.name };
    if (node.description !== undefined) out.description = node.description;
    if (children.length) out.children = children;
    return [out];
  };
  return shape(root)[0] || null;
}

// One tab, attached with a session of its own.
class Tab extends BaseTab {
  constructor(session, targetId) {
    super();
    this.session = session;
    this.targetId = targetId;
    this.keyboard = new Keyboard(session);
    this.accessibility = { snapshot: (options) => this.accessibilitySnapshot(options) };
    // The loaders whose documents have finished loading in the tab itself.
    this.loads = new Set();
    session.on('Page.lifecycleEvent', (e) => {
      if (e.name === 'load' && e.frameId === targetId) {
        this.loads.add(e.loaderId);
        session.emit('loaded', e.loaderId);
      }
    });
  }

  // Resolves once a document other than those loaded before `send` ran, and
  // for which `which` holds, has loaded.
  async navigation(send, which, ms, what) {
    const before = new Set(this.loads);
    let listener;
    const loaded = new Promise((resolve) => {
      listener = (id) => {
        if (!before.has(id) && which(id)) resolve();
      };
      this.session.on('loaded', listener);
    });
    try {
      await send();
      for (const id of this.loads) if (!before.has(id) && which(id)) return;
      await bounded(loaded, ms, what);
    } finally {
      this.session.removeListener('loaded', listener);
    }
  }

  async goto(url, { waitUntil = 'load', timeout = waitTimeout } = {}) {
    loadOnly(waitUntil);
    let loaderId;
    await this.navigation(async () => {
      const r = await this.session.send('Page.navigate', { url });
      if (r.errorText) throw new Error(`opening ${url}: ${r.errorText}`);
      loaderId = r.loaderId;
    }, (id) => id === loaderId, timeout, `loading ${url}`);
  }

  async reload({ waitUntil = 'load', timeout = waitTimeout } = {}) {
    loadOnly(waitUntil);
    await this.navigation(() => this.session.send('Page.reload'), () => true, timeout, 'reloading the page');
  }

  // A string as an expression, or a function called with `args` (passed as
  // JSON); its value, awaited, as plain data.
  async evaluate(fn, ...args) {
    const expression = typeof fn === 'string' ? fn : `(${fn})(...${JSON.stringify(args)})`;
    const result = await this.session.send('Runtime.evaluate', {
      expression,
      returnByValue: true,
      awaitPromise: true,
      userGesture: true,
    });
    return valueOf(result, 'in the page');
  }

  async setViewport({ width, height, deviceScaleFactor = 1, isMobile = false, hasTouch = false }) {
    await this.session.send('Emulation.setDeviceMetricsOverride', {
      width,
      height,
      deviceScaleFactor,
      mobile: isMobile,
      screenOrientation: { angle: 0, type: 'portraitPrimary' },
    });
    await this.session.send('Emulation.setTouchEmulationEnabled', { enabled: hasTouch });
  }

  // The tab as it shows, written as a PNG file at `path`.
  async screenshot({ path }) {
    const { data } = await this.session.send('Page.captureScreenshot', {
      format: 'png',
      fromSurface: true,
      captureBeyondViewport: true,
    });
    fs.writeFileSync(path, Buffer.from(data, 'base64'));
  }

  // The page as a screen reader is given it: the nodes it presents, as a
  // tree of { role, name, children }.
  async accessibilitySnapshot({ interestingOnly = true } = {}) {
    if (!interestingOnly) throw new Error('only the nodes a screen reader presents are offered');
    const { nodes } = await this.session.send('Accessibility.getFullAXTree');
    return accessibleTree(nodes);
  }

  // How many of the nodes a screen reader is given have the ARIA `role`
  // (Chromium calls img image) and, where given, the accessible `name`.
  async countAccessible(role, name) {
    const own = { img: 'image' }[role] || role;
    let count = 0;
    (function walk(node) {
      if (node.role === own && (name === undefined || node.name === name)) ++count;
      (node.children || []).forEach(walk);
    })(await this.accessibilitySnapshot());
    return count;
  }
}

// Asks a tab, and each worker or frame of its own as it starts, for the
// events of `domains`, letting each start only once asked. A worker has no
// Page domain, and may lack others: what it lacks it cannot report through.
async function listenTo(session, domains, optional = false) {
  session.on('Target.attachedToTarget', ({ sessionId }) => {
    const child = session.connection.sessions.get(sessionId);
    session.emit('attached', child);
    listenTo(child, domains, true)
      .then(() => child.send('Runtime.runIfWaitingForDebugger'))
      .catch((error) => session.emit('attachFailed', error));
  });
  const lacking = (error) => {
    if (!optional || !/wasn't found/.test(error.message)) throw error;
  };
  for (const d of domains) await session.send(`${d}.enable`).catch(lacking);
  await session.send('Target.setAutoAttach', { autoAttach: true, waitForDebuggerOnStart: true, flatten: true })
    .catch(lacking);
}

// A new tab on about:blank, its events on for the domains a test listens
// to. `onSession` sees its session, and each worker's or frame's, before any
// of their events come.
async function newTab(connection, onSession) {
  const { targetId } = await connection.browser.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await connection.browser.send('Target.attachToTarget', { targetId, flatten: true });
  const session = connection.sessions.get(sessionId);
  const watch = (s) => {
    onSession(s);
    s.on('attached', watch);
  };
  watch(session);
  const tab = new Tab(session, targetId);
  await listenTo(session, ['Page', 'Runtime', 'Network', 'Log']);
  await session.send('Page.setLifecycleEventsEnabled', { enabled: true });
  return tab;
}

module.exports = { start, newTab };
