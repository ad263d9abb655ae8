'use strict';
// A WebSocket client (RFC 6455) for text messages, on Node.js's standard
// library: Debian 12's Node.js 18 has no WebSocket of its own. Just what a
// WebDriver BiDi connection needs: one connection, text messages of any
// length in either direction, answers to pings, and a close.
const crypto = require('node:crypto');
const { EventEmitter } = require('node:events');
const http = require('node:http');

const acceptGuid = '258EAFA5-E914-47DA-95CA-C5AB0DC85B11';
const opcodes = { continuation: 0, text: 1, binary: 2, close: 8, ping: 9, pong: 10 };

// One frame from the client, which must mask what it sends.
function frame(opcode, payload) {
  const mask = crypto.randomBytes(4);
  const n = payload.length;
  const header = n < 126 ? Buffer.alloc(2) : n < 65536 ? Buffer.alloc(4) : Buffer.alloc(10);
  header[0] = 0x80 | opcode;
  if (n < 126) {
    header[1] = 0x80 | n;
  } else if (n < 65536) {
    header[1] = 0x80 | 126;
    header.writeUInt16BE(n, 2);
  } else {
    header[1] = 0x80 | 127;
    header.writeBigUInt64BE(BigInt(n), 2);
  }
  const masked = Buffer.alloc(n);
  for (let i = 0; i < n; ++i) masked[i] = payload[i] ^ mask[i & 3];
  return Buffer.concat([header, mask, masked]);
}

// An open connection: 'message' (a string) and 'close' (why) events.
class WebSocket extends EventEmitter {
  constructor(socket, head) {
    super();
    this.socket = socket;
    this.closed = false;
    // What has come and is not read yet, in the pieces it came in: a long
    // message is put together once, when its last piece is there.
    const chunks = head.length ? [head] : [];
    let buffered = head.length;
    let needed = 2;
    const pieces = [];  // the fragments of a message not yet whole
    socket.on('data', (chunk) => {
      chunks.push(chunk);
      buffered += chunk.length;
      while (buffered >= needed && !this.closed) {
        const data = chunks.length === 1 ? chunks[0] : Buffer.concat(chunks, buffered);
        chunks.length = 0;
        const taken = this.readFrame(data, pieces);
        if (taken < 0) {
          chunks.push(data);
          needed = -taken;
          break;
        }
        const rest = data.subarray(taken);
        buffered = rest.length;
        if (buffered) chunks.push(rest);
        needed = 2;
      }
    });
    socket.on('error', (error) => this.end(`the connection failed: ${error.message}`));
    socket.on('close', () => this.end('the connection closed'));
  }

  // Reads the frame at the start of `data`, if whole; returns the bytes it
  // took, or minus the bytes it needs where more must come first.
  readFrame(data, pieces) {
    if (data.length < 2) return -2;
    const fin = (data[0] & 0x80) !== 0;
    const opcode = data[0] & 0x0f;
    const masked = (data[1] & 0x80) !== 0;
    let length = data[1] & 0x7f;
    let at = 2;
    if (length === 126) {
      if (data.length < 4) return -4;
      length = data.readUInt16BE(2);
      at = 4;
    } else if (length === 127) {
      if (data.length < 10) return -10;
      length = Number(data.readBigUInt64BE(2));
      at = 10;
    }
    if (masked) {
      this.end('the server masked a frame, which a server never does');
      return data.length;
    }
    if (data.length < at + length) return -(at + length);
    const payload = data.subarray(at, at + length);
    if (opcode === opcodes.text || opcode === opcodes.continuation) {
      pieces.push(Buffer.from(payload));
      if (fin) {
        const text = Buffer.concat(pieces).toString('utf8');
        pieces.length = 0;
        this.emit('message', text);
      }
    } else if (opcode === opcodes.ping) {
      this.socket.write(frame(opcodes.pong, payload));
    } else if (opcode === opcodes.close) {
      if (!this.socket.destroyed) this.socket.end(frame(opcodes.close, Buffer.alloc(0)));
      this.end('the server closed the connection');
    } else if (opcode !== opcodes.pong) {
      this.end(`the server sent a frame of opcode ${opcode}, which is not text`);
    }
    return at + length;
  }

  send(text) {
    if (this.closed) throw new Error(`not sent: ${this.closedBecause}`);
    this.socket.write(frame(opcodes.text, Buffer.from(text, 'utf8')));
  }

  end(why) {
    if (this.closed) return;
    this.closed = true;
    this.closedBecause = why;
    this.socket.destroy();
    this.emit('close', why);
  }

  close() {
    if (this.closed) return;
    try {
      this.socket.write(frame(opcodes.close, Buffer.alloc(0)));
    } finally {
      this.end('closed by this side');
    }
  }
}

// Opens a connection to `url` (ws://host:port/path); resolves once the
// server has accepted it, rejects otherwise.
function connect(url) {
  const { hostname, port, pathname, search } = new URL(url);
  const key = crypto.randomBytes(16).toString('base64');
  const expected = crypto.createHash('sha1').update(key + acceptGuid).digest('base64');
  return new Promise((resolve, reject) => {
    const request = http.request({
      host: hostname,
      port,
      path: pathname + search,
      headers: {
        Connection: 'Upgrade',
        Upgrade: 'websocket',
        'Sec-WebSocket-Version': '13',
        'Sec-WebSocket-Key': key,
      },
    });
    request.on('upgrade', (response, socket, head) => {
      if (response.headers['sec-websocket-accept'] !== expected) {
        socket.destroy();
        reject(new Error(`${url}: the server's handshake does not answer this one`));
        return;
      }
      socket.setNoDelay(true);
      resolve(new WebSocket(socket, head));
    });
    request.on('response', (response) => {
      response.resume();
      reject(new Error(`${url}: answered ${response.statusCode} instead of a WebSocket`));
    });
    request.on('error', (error) => reject(new Error(`${url}: ${error.message}`)));
    request.end();
  });
}

module.exports = { connect };
