// The static server (web/serve.js) against what a browser or a hostile client sends over a raw
// socket: a table of requests with the status each must get, clients that are slow, stop reading
// or go away, and a bounded fuzzer; after each, the server still serves the site as before and
// holds no file open that it had not held before.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { within } from './lib/browser.mjs';
import { tempFolder } from './lib/native.mjs';
import { serve } from './lib/server.mjs';

const secret = 'the contents of a file outside the site folder';
const files = {
  'index.html': '<p>index</p>',
  'page.js': 'console.log(1);',
  'empty.txt': '',
  '..two-dots.txt': 'a name that starts with two dots',
  'a b%.txt': 'a space and a percent sign',
  'ţară.txt': 'a name in UTF-8',
  'sub/index.html': '<p>sub</p>',
  'sub/x.txt': 'x',
};
// Larger than what the sockets between a client and the server hold.
const big = crypto.randomBytes(32 << 20);
let work, site, server;

function link(target, name) {
  fs.symlinkSync(target, path.join(site, name));
}

before(async () => {
  work = tempFolder('serve');
  site = path.join(work, 'site');
  fs.writeFileSync(path.join(work, 'secret'), secret);
  for (const [name, text] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(path.join(site, name)), { recursive: true });
    fs.writeFileSync(path.join(site, name), text);
  }
  fs.writeFileSync(path.join(site, 'big.bin'), big);
  fs.mkdirSync(path.join(site, 'empty-dir'));
  link('index.html', 'inside-link');
  link('../secret', 'out-file');
  link('..', 'out-dir');
  link('/dev/zero', 'dev-zero');
  link('/etc', 'etc');
  execFileSync('mkfifo', [path.join(site, 'fifo')]);
  server = await serve(site);
});

after(async () => {
  await server?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

function port(s = server) {
  return Number(new URL(s.url).port);
}

// The responses in bytes received for requests of these methods (one method: all of them), in
// order: [{status, headers, body}], and what was left over that is no whole response.
function parseResponses(bytes, methods) {
  const responses = [];
  let at = 0;
  while (at < bytes.length) {
    const end = bytes.indexOf('\r\n\r\n', at);
    if (end < 0) break;
    const lines = bytes.subarray(at, end).toString('latin1').split('\r\n');
    const m = /^HTTP\/1\.1 (\d{3}) /.exec(lines[0]);
    if (!m) break;
    const headers = {};
    for (const l of lines.slice(1)) {
      const colon = l.indexOf(':');
      headers[l.slice(0, colon).toLowerCase()] = l.slice(colon + 1).trim();
    }
    const status = Number(m[1]);
    const method = Array.isArray(methods) ? methods[responses.length] : methods;
    let length = 0;
    if (status >= 200 && method !== 'HEAD') {
      length = 'content-length' in headers ? Number(headers['content-length']) : bytes.length - end - 4;
    }
    const body = bytes.subarray(end + 4, end + 4 + length);
    if (body.length < length) break;
    responses.push({ status, headers, bytes: body, body: body.toString('utf8') });
    at = end + 4 + length;
  }
  return { responses, rest: bytes.subarray(at) };
}

// Sends bytes on a connection of its own, closes its side (as `nc -N` does) and takes all the
// server writes until it closes the connection.
function exchange(bytes, { s = server, end = true } = {}) {
  return within(10000, `an answer to ${JSON.stringify(String(bytes).slice(0, 80))}`, new Promise((resolve, reject) => {
    const chunks = [];
    const socket = net.connect(port(s), '127.0.0.1', () => {
      if (end) socket.end(bytes);
      else socket.write(bytes);
    });
    socket.on('data', (d) => chunks.push(d));
    socket.on('error', reject);
    socket.on('close', () => resolve(Buffer.concat(chunks)));
  }));
}

function request(method, target, headers = 'Host: t\r\n') {
  return `${method} ${target} HTTP/1.1\r\n${headers}\r\n`;
}

// What a well-behaved browser gets: the file, whole.
async function assertServes(what, s = server) {
  const { responses } = parseResponses(await exchange(request('GET', '/page.js?tree=1+2'), { s }), 'GET');
  assert.equal(responses.length, 1, `after ${what}: the answer to a plain GET`);
  assert.equal(responses[0].status, 200, `after ${what}`);
  assert.equal(responses[0].body, files['page.js'], `after ${what}`);
}

// How many files of the site this process (the server's) holds open.
function openSiteFiles() {
  let count = 0;
  for (const fd of fs.readdirSync('/proc/self/fd')) {
    try {
      if (fs.readlinkSync(`/proc/self/fd/${fd}`).startsWith(site + path.sep)) count += 1;
    } catch (e) {
      // closed meanwhile
    }
  }
  return count;
}

async function until(what, condition) {
  await within(10000, what, (async () => {
    while (!condition()) await new Promise((r) => setTimeout(r, 20));
  })());
}

// The server closes a file when its connection goes, which may come a little after the client
// went.
async function assertNoFileLeft(what) {
  await until(`${what}: the site's files closed again`, () => openSiteFiles() === 0);
}

const longPath = (n) => '/' + 'a'.repeat(n - 1);

// [what is sent, the status (null: none, the connection just closes), what the body must be (a
// string), else it must not hold the secret]
const cases = [
  [request('GET', '/'), 200, files['index.html']],
  [request('GET', '/index.html?tree=4+10#top'), 200, files['index.html']],
  [request('GET', 'http://127.0.0.1/page.js'), 200, files['page.js']],
  [request('GET', 'http://['), 200, files['index.html']],
  [request('GET', '/sub/'), 200, files['sub/index.html']],
  [request('GET', '/sub/x.txt'), 200, 'x'],
  [request('GET', '/empty.txt'), 200, ''],
  [request('GET', '/..two-dots.txt'), 200, files['..two-dots.txt']],
  [request('GET', '/a%20b%25.txt'), 200, files['a b%.txt']],
  [request('GET', '/%C5%A3ar%C4%83.txt'), 200, files['ţară.txt']],
  [request('GET', '/inside-link'), 200, files['index.html']],
  [request('GET', '/./sub/../page.js'), 200, files['page.js']],
  ['GET / HTTP/1.0\r\n\r\n', 200, files['index.html']],
  [request('GET', '/', 'Host: t\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n'), 200, files['index.html']],
  [request('GET', '/', 'Host: t\r\nRange: bytes=0-2\r\nIf-None-Match: *\r\n'), 200, files['index.html']],
  // Folders: their index.html, under their own address; a file is no folder.
  [request('GET', '/sub'), 301],
  [request('GET', '/empty-dir/'), 404],
  [request('GET', '/empty-dir'), 404],
  [request('GET', '/page.js/'), 404],
  [request('GET', '/missing.js'), 404],
  // Out of the folder by name, by encoding or by a link.
  [request('GET', '/../secret'), 404],
  [request('GET', '/%2e%2e/secret'), 404],
  [request('GET', '/..%2fsecret'), 404],
  [request('GET', '/sub/..%2f..%2fsecret'), 404],
  [request('GET', '/%2e%2e%2f%2e%2e%2f%2e%2e%2fetc%2fpasswd'), 404],
  [request('GET', '/..\\secret'), 404],
  [request('GET', 'http://t/../secret'), 404],
  [request('GET', '//secret'), 404],
  [request('GET', '/out-file'), 404],
  [request('GET', '/out-dir/secret'), 404],
  // Judged by where the file really is: back in by a link out is in.
  [request('GET', '/out-dir/site/page.js'), 200, files['page.js']],
  [request('GET', '/etc/passwd'), 404],
  [request('GET', '/dev-zero'), 404],
  [request('GET', '/fifo'), 404],
  // Encodings that name no file.
  [request('GET', '/%ff'), 400],
  [request('GET', '/%'), 400],
  [request('GET', '/%zz'), 400],
  [request('GET', '/%c0%af'), 400],
  [request('GET', '/%ed%a0%80'), 400],
  [request('GET', '/%00'), 400],
  [request('GET', '/index.html%00.png'), 400],
  ['GET /\u0000 HTTP/1.1\r\nHost: t\r\n\r\n', 400],
  [Buffer.from('GET /\u00ff HTTP/1.1\r\nHost: t\r\n\r\n', 'latin1'), 400],
  // Sizes.
  [request('GET', longPath(4096)), 404],
  [request('GET', longPath(4097)), 414],
  [request('GET', longPath(100000)), 431],
  [request('GET', '/', `Host: t\r\nX: ${'v'.repeat(20000)}\r\n`), 431],
  [request('GET', '/', 'Host: t\r\n' + 'X: v\r\n'.repeat(5000)), 200, files['index.html']],
  // Methods: only GET and HEAD read files.
  ...['POST', 'PUT', 'DELETE', 'PATCH', 'OPTIONS', 'TRACE'].map((m) => [request(m, '/index.html'), 405]),
  [request('POST', '/', 'Host: t\r\nContent-Length: 3\r\n') + 'x=1', 405],
  [request('POST', '/', 'Host: t\r\nContent-Length: 1000000000\r\n') + 'x=1', 405],
  [request('POST', '/', 'Host: t\r\nTransfer-Encoding: chunked\r\n') + '3\r\nx=1\r\n', 405],
  [request('OPTIONS', '*'), 405],
  [request('CONNECT', '127.0.0.1:1', 'Host: 127.0.0.1:1\r\n'), 405],
  [request('FOO', '/'), 400],
  [request('get', '/'), 400],
  // Headers and request lines that are not HTTP.
  [request('GET', '/', ''), 400],
  [request('GET', '/', 'Host: t\r\nNo colon here\r\n'), 400],
  [request('GET', '/', 'Host: t\r\nBad Name: v\r\n'), 400],
  [request('GET', '/', 'Host: t\r\nX: a\u0000b\r\n'), 400],
  [request('GET', '/', 'Host: t\r\nX: a\r\n folded\r\n'), 400],
  [request('GET', '/', 'Host: t\r\nContent-Length: abc\r\n'), 400],
  [request('GET', '/', 'Host: t\r\nContent-Length: 1\r\nContent-Length: 2\r\n'), 400],
  [request('GET', '/', 'Host: t\r\nContent-Length: 1\r\nTransfer-Encoding: chunked\r\n') + '0\r\n\r\n', 400],
  [request('GET', '/', 'Host: t\r\nTransfer-Encoding: chunked\r\n') + 'zz\r\n', 400],
  [request('GET', '/', 'Host: t\r\nContent-Length: 10\r\n') + 'ab', 400],
  [request('GET', '/', 'Host: t\r\nExpect: something\r\n'), 417],
  ['GET / HTTP/1.1\nHost: t\n\n', 400],
  ['PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n', 400],
  ['GET / HTTP/1.1\r\nHo', 400],
  // Blank lines before a request are passed over: this is no request, and gets no answer.
  ['\r\n\r\n', null],
  ['', null],
  [Buffer.from('160301020001000100030000', 'hex'), 400],
];

test('every request gets a status, only files inside the folder are read, and serving goes on', async () => {
  for (const [sent, status, body] of cases) {
    const what = JSON.stringify(String(sent).slice(0, 100));
    const method = String(sent).split(' ')[0];
    const { responses } = parseResponses(await exchange(sent), method);
    if (status === null) {
      assert.equal(responses.length, 0, what);
      await assertServes(what);
      continue;
    }
    assert.ok(responses.length > 0, `${what}: no answer`);
    const r = responses[responses.length - 1];
    assert.equal(r.status, status, what);
    if (body !== undefined) assert.equal(r.body, body, what);
    else assert.ok(!r.body.includes(secret), `${what}: the file outside the folder was served`);
    if (status === 301) assert.equal(r.headers.location, '/sub/', what);
    if (status === 405) assert.equal(r.headers.allow, 'GET, HEAD', what);
    await assertServes(what);
  }
});

test('HEAD gives the type and length of GET without the body; pipelined requests are answered in turn', async () => {
  for (const [name, type] of [['big.bin', 'application/octet-stream'], ['page.js', 'text/javascript'],
                              ['index.html', 'text/html'], ['ţară.txt', 'text/plain']]) {
    const target = '/' + encodeURIComponent(name);
    const head = parseResponses(await exchange(request('HEAD', target)), 'HEAD');
    assert.equal(head.responses.length, 1, name);
    assert.equal(head.rest.length, 0, `${name}: HEAD sent a body`);
    const h = head.responses[0].headers;
    assert.equal(h['content-type'].split(';')[0], type, name);
    assert.equal(Number(h['content-length']), fs.statSync(path.join(site, name)).size, name);
  }
  const got = parseResponses(await exchange(request('GET', '/big.bin')), 'GET').responses;
  assert.ok(got[0].bytes.equals(big), 'the big file, whole');
  const three = request('GET', '/sub/x.txt') + request('HEAD', '/page.js') + request('GET', '/page.js');
  const { responses, rest } = parseResponses(await exchange(three), ['GET', 'HEAD', 'GET']);
  assert.deepEqual(responses.map((x) => [x.status, x.body]), [[200, 'x'], [200, ''], [200, files['page.js']]]);
  assert.equal(rest.length, 0);
});

test('the server listens on the loopback only', async () => {
  assert.match(server.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
  const others = Object.values(os.networkInterfaces()).flat()
    .filter((a) => !a.internal && a.family === 'IPv4').map((a) => a.address);
  for (const address of others) {
    const refused = await new Promise((resolve) => {
      const socket = net.connect(port(), address);
      socket.on('connect', () => { socket.destroy(); resolve(false); });
      socket.on('error', () => resolve(true));
    });
    assert.ok(refused, `the server answers on ${address}`);
  }
});

test('slow clients hold no one up, and are shown the door', async () => {
  const quick = await serve(site, 0, { headersTimeout: 500, requestTimeout: 1000, idleTimeout: 1000 });
  try {
    // Half a request each, then nothing.
    const slow = Array.from({ length: 30 }, () => exchange('GET /page.js HTTP/1.1\r\nHo', { s: quick, end: false }));
    await assertServes('thirty clients that stopped halfway', quick);
    for (const bytes of await Promise.all(slow)) {
      assert.equal(parseResponses(bytes, 'GET').responses[0]?.status, 408);
    }
    // One byte at a time, but the whole request well in time: served.
    const trickle = await within(10000, 'a request sent a byte at a time', new Promise((resolve, reject) => {
      const bytes = Buffer.from(request('GET', '/sub/x.txt'));
      const chunks = [];
      const socket = net.connect(port(), '127.0.0.1');
      let i = 0;
      const next = () => {
        if (i < bytes.length) socket.write(bytes.subarray(i, ++i), () => setTimeout(next, 2));
        else socket.end();
      };
      socket.on('connect', next);
      socket.on('data', (d) => chunks.push(d));
      socket.on('error', reject);
      socket.on('close', () => resolve(Buffer.concat(chunks)));
    }));
    assert.equal(parseResponses(trickle, 'GET').responses[0].body, 'x');
    // A client that asks for the big file and stops reading at its first bytes: dropped once idle,
    // its file closed.
    const stalled = net.connect(port(quick), '127.0.0.1', () => stalled.write(request('GET', '/big.bin')));
    stalled.on('error', () => {});
    try {
      await within(10000, 'the first bytes of the big file', new Promise((resolve) => {
        stalled.once('data', () => {
          stalled.pause();
          resolve();
        });
      }));
      assert.equal(openSiteFiles(), 1, 'the big file is not being sent');
      await assertServes('a client that does not read', quick);
      await assertNoFileLeft('a client that does not read');
    } finally {
      stalled.destroy();
    }
  } finally {
    await quick.close();
  }
});

test('clients that go away mid-answer leave nothing open, and serving goes on', async () => {
  const clients = [];
  for (let i = 0; i < 40; i += 1) {
    clients.push(new Promise((resolve) => {
      const socket = net.connect(port(), '127.0.0.1', () => {
        socket.write(request('GET', '/big.bin'));
        // Gone at once, after the request, or after the first bytes of the answer.
        if (i % 3 === 0) socket.destroy();
        if (i % 3 === 1) setImmediate(() => socket.destroy());
      });
      socket.once('data', () => socket.destroy());
      socket.on('error', () => {});
      socket.on('close', resolve);
    }));
  }
  await Promise.all(clients);
  await assertServes('forty clients that went away');
  await assertNoFileLeft('forty clients that went away');
});

// A small generator of its own, so that a seed gives the same requests again.
function random(seed) {
  let s = seed >>> 0;
  const next = () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (n) => Math.floor(next() * n);
  const pick = (list) => list[int(list.length)];
  return { next, int, pick };
}

const pieces = {
  methods: ['GET', 'GET', 'GET', 'HEAD', 'POST', 'PUT', 'OPTIONS', 'CONNECT', 'get', 'G\u0000T', '', 'X'.repeat(40)],
  segments: ['index.html', 'page.js', 'sub', 'big.bin', 'fifo', 'out-dir', 'out-file', 'etc', 'passwd', 'secret',
             '..', '.', '', '%2e%2e', '%2e', '%2f', '%5c', '\\', '%', '%0', '%00', '%ff', '%c0%af', '%C5%A3ar%C4%83.txt',
             '?', '#', '?tree=1+2', ' ', '%20', '\u0000', '\u00ff', '*', '~', 'a'.repeat(300), '%41'.repeat(50)],
  versions: ['HTTP/1.1', 'HTTP/1.1', 'HTTP/1.0', 'HTTP/2.0', 'HTTP/0.9', 'HTTP/1.1x', '', 'http/1.1'],
  headers: ['Host: t', 'Host: t', 'Host:', 'Host: t', 'Connection: close', 'Connection: keep-alive',
            'Content-Length: 0', 'Content-Length: 5', 'Content-Length: -1', 'Content-Length: 99999999999999999999',
            'Transfer-Encoding: chunked', 'Transfer-Encoding: gzip', 'Expect: 100-continue', 'Expect: x',
            'Upgrade: websocket', 'Range: bytes=5-1', 'Accept-Encoding: gzip', 'X: ' + 'v'.repeat(9000),
            'No colon', ' leading: space', 'X: a\rb', 'X: \u00ff\u0000', ':', 'Cookie: a=b'],
  bodies: ['', '', 'x=1', '0\r\n\r\n', '5\r\nhello\r\n0\r\n\r\n', 'zz\r\n', 'GET / HTTP/1.1\r\nHost: t\r\n\r\n'],
};

function fuzzRequest(r) {
  const target = (r.next() < 0.1 ? 'http://t' : '') + '/' +
    Array.from({ length: r.int(6) }, () => r.pick(pieces.segments)).join(r.next() < 0.8 ? '/' : '');
  const headers = Array.from({ length: r.int(5) }, () => r.pick(pieces.headers));
  const eol = r.next() < 0.9 ? '\r\n' : r.pick(['\n', '\r', '\n\r']);
  let text = `${r.pick(pieces.methods)} ${target} ${r.pick(pieces.versions)}${eol}` +
             headers.map((h) => h + eol).join('') + eol + r.pick(pieces.bodies);
  if (r.next() < 0.1) text = text.repeat(1 + r.int(3)); // pipelined
  let bytes = Buffer.from(text, 'latin1');
  if (r.next() < 0.05) bytes = crypto.randomBytes(1 + r.int(200)); // no HTTP at all
  for (let flips = r.next() < 0.2 ? 1 + r.int(4) : 0; flips > 0; flips -= 1) {
    bytes[r.int(bytes.length)] = r.int(256);
  }
  if (r.next() < 0.15) bytes = bytes.subarray(0, r.int(bytes.length + 1)); // cut short
  return bytes;
}

test('fuzzed requests: each gets well-formed answers or none, never the secret; serving goes on', async () => {
  const seed = Number(process.env.HEAPTREE_FUZZ_SEED ?? crypto.randomInt(2 ** 31));
  const count = 2000;
  const r = random(seed);
  const known = new Set([100, 200, 301, 400, 404, 405, 408, 413, 414, 417, 431, 505]);
  let next = 0;
  const worker = async () => {
    while (next < count) {
      const i = next++;
      const bytes = fuzzRequest(r);
      // Mostly the whole request and our side closed; sometimes gone at once.
      const leave = r.next() < 0.1;
      const got = await within(10000, `fuzzed request ${i} (seed ${seed})`, new Promise((resolve) => {
        const chunks = [];
        const socket = net.connect(port(), '127.0.0.1', () => {
          if (leave) socket.destroy();
          else socket.end(bytes);
        });
        socket.on('data', (d) => chunks.push(d));
        socket.on('error', () => {});
        socket.on('close', () => resolve(Buffer.concat(chunks)));
      }));
      const what = `fuzzed request ${i} (HEAPTREE_FUZZ_SEED=${seed}) ${JSON.stringify(bytes.toString('latin1').slice(0, 120))}`;
      assert.ok(!got.includes(secret), `${what}: the file outside the folder was served`);
      if (leave) continue;
      // Each answer starts with a status line of a status the server gives.
      const statuses = [...got.toString('latin1').matchAll(/HTTP\/1\.1 (\d{3}) /g)].map((m) => Number(m[1]));
      // Blank lines before a request are passed over: only those may get no answer at all.
      assert.ok(/^[\r\n]*$/.test(bytes.toString('latin1')) || statuses.length > 0, `${what}: no answer`);
      assert.ok(got.length === 0 || got.subarray(0, 9).toString() === 'HTTP/1.1 ', `${what}: the answer starts ${JSON.stringify(got.subarray(0, 20).toString('latin1'))}`);
      for (const s of statuses) assert.ok(known.has(s), `${what}: status ${s}`);
    }
  };
  await Promise.all(Array.from({ length: 8 }, worker));
  await assertServes(`${count} fuzzed requests (seed ${seed})`);
  await assertNoFileLeft(`${count} fuzzed requests (seed ${seed})`);
});
