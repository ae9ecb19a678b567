// A WebSocket client just large enough for the DevTools protocol (RFC 6455: text frames,
// fragmented messages, ping, close), on Node's own http and crypto modules. Debian 12's Node.js
// (18) has no WebSocket of its own, and the page test uses no npm package.
import { request } from 'node:http';
import { randomBytes, createHash } from 'node:crypto';
import { EventEmitter } from 'node:events';

const GUID = '258EAFA5-E914-47DA-95CA-C5AB0DC85B11';

export class DevToolsSocket extends EventEmitter {
  static open(address) {
    const url = new URL(address);
    const key = randomBytes(16).toString('base64');
    return new Promise((done, fail) => {
      const upgrade = request({
        host: url.hostname, port: url.port, path: url.pathname + url.search,
        headers: { Connection: 'Upgrade', Upgrade: 'websocket', 'Sec-WebSocket-Version': '13',
                   'Sec-WebSocket-Key': key },
      });
      upgrade.on('upgrade', (response, socket) => {
        const expected = createHash('sha1').update(key + GUID).digest('base64');
        if (response.headers['sec-websocket-accept'] !== expected) {
          socket.destroy();
          fail(new Error('DevTools: the WebSocket handshake did not answer the key'));
          return;
        }
        done(new DevToolsSocket(socket));
      });
      upgrade.on('response', (response) => fail(new Error(`DevTools: HTTP ${response.statusCode}, no upgrade`)));
      upgrade.on('error', fail);
      upgrade.end();
    });
  }

  constructor(socket) {
    super();
    this.socket = socket;
    this.buffer = Buffer.alloc(0);
    this.parts = [];
    socket.on('data', (chunk) => { this.buffer = Buffer.concat([this.buffer, chunk]); this.read(); });
    socket.on('close', () => this.emit('close'));
    socket.on('error', (error) => this.emit('error', error));
  }

  // Frames from the server are never masked; a message may come in several frames.
  read() {
    while (this.buffer.length >= 2) {
      const fin = (this.buffer[0] & 0x80) !== 0;
      const opcode = this.buffer[0] & 0x0f;
      let length = this.buffer[1] & 0x7f;
      let at = 2;
      if (length === 126) {
        if (this.buffer.length < 4) return;
        length = this.buffer.readUInt16BE(2);
        at = 4;
      } else if (length === 127) {
        if (this.buffer.length < 10) return;
        length = Number(this.buffer.readBigUInt64BE(2));
        at = 10;
      }
      if (this.buffer.length < at + length) return;
      const payload = this.buffer.subarray(at, at + length);
      this.buffer = this.buffer.subarray(at + length);
      if (opcode === 0x8) { this.socket.end(); return; }
      if (opcode === 0x9) { this.write(0xa, payload); continue; }
      if (opcode === 0x1 || opcode === 0x0) {
        this.parts.push(Buffer.from(payload));
        if (fin) {
          const text = Buffer.concat(this.parts).toString('utf8');
          this.parts = [];
          this.emit('message', text);
        }
      }
    }
  }

  // Frames to the server are masked, as the protocol requires of a client.
  write(opcode, payload) {
    const mask = randomBytes(4);
    let header;
    if (payload.length < 126) {
      header = Buffer.from([0x80 | opcode, 0x80 | payload.length]);
    } else if (payload.length < 65536) {
      header = Buffer.alloc(4);
      header[0] = 0x80 | opcode; header[1] = 0x80 | 126; header.writeUInt16BE(payload.length, 2);
    } else {
      header = Buffer.alloc(10);
      header[0] = 0x80 | opcode; header[1] = 0x80 | 127; header.writeBigUInt64BE(BigInt(payload.length), 2);
    }
    const masked = Buffer.alloc(payload.length);
    for (let i = 0; i < payload.length; i++) masked[i] = payload[i] ^ mask[i % 4];
    this.socket.write(Buffer.concat([header, mask, masked]));
  }

  send(text) { this.write(0x1, Buffer.from(text, 'utf8')); }
  close() { this.socket.end(); }
}
