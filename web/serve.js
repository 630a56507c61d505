// A static server for the site folder on 127.0.0.1: what scripts/web runs, and what the browser
// tests and benchmarks serve the page with. Only regular files inside the folder are served (a
// symbolic link that leads out of it is not), GET and HEAD only, each with its own type (a wasm
// file must be application/wasm to be compiled streaming). Every request gets a status, whatever
// it holds, and a client that is slow, stops reading or goes away costs the others nothing.
//
//   node web/serve.js FOLDER [PORT]   serves until interrupted; prints the address
//   require('web/serve.js').serve(FOLDER, PORT, LIMITS) -> Promise<{ url, close() }>; no PORT: a
//   free one; LIMITS overrides some of `limits` below (the tests shorten the waits)

'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const { pipeline } = require('stream');
const { promisify } = require('util');

const open = promisify(fs.open);
const fstat = promisify(fs.fstat);
const close = promisify(fs.close);

const mimeTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.in': 'text/plain; charset=utf-8',
  '.scenario': 'text/plain; charset=utf-8',
};

const limits = {
  pathLength: 4096, // characters of a request's path, as sent; a longer one gets 414
  headersTimeout: 10000, // ms for a request's headers to arrive
  requestTimeout: 30000, // ms for the whole request
  idleTimeout: 30000, // ms a connection may send and take nothing (one that stops reading, too)
  keepAliveTimeout: 5000,
};

const reasons = {
  301: 'moved',
  400: 'bad request',
  404: 'not found',
  405: 'method not allowed',
  414: 'path too long',
  500: 'cannot read the file',
};

// The path of a request target, as sent: from the origin form "/a/b?q" or the absolute form
// "http://host/a/b?q"; null for the others ("*", "host:port") and for anything that is neither.
function targetPath(target) {
  let rest = target;
  const absolute = /^[A-Za-z][A-Za-z0-9+.-]*:\/\/[^/?#]*/.exec(target);
  if (absolute) rest = target.slice(absolute[0].length) || '/';
  if (!rest.startsWith('/')) return null;
  return rest.split(/[?#]/, 1)[0];
}

// The path a request's (percent-encoded) path names, decoded; null for an encoding that is not
// UTF-8 or a NUL, which no file name holds.
function decodePath(requestPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(requestPath);
  } catch (e) {
    return null;
  }
  return decoded.includes('\0') ? null : decoded;
}

function isInside(base, file) {
  const relative = path.relative(base, file);
  return relative !== '..' && !relative.startsWith('..' + path.sep) && !path.isAbsolute(relative);
}

// The file a request path names inside root, or null for one that is malformed or leaves it
// (by its name: the links on the way are the server's business).
function resolveInside(root, requestPath) {
  const decoded = decodePath(requestPath);
  if (decoded === null) return null;
  // Normalised from "/", no run of ".." climbs above the folder.
  const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  return isInside(path.resolve(root), file) ? file : null;
}

function encodePath(decoded) {
  return decoded.split('/').map(encodeURIComponent).join('/');
}

// Where a file named inside the folder really is, once its links are followed, with its
// status; null when it is missing or really lies outside the folder.
async function locate(realRoot, file) {
  try {
    const real = await fs.promises.realpath(file);
    if (!isInside(realRoot, real)) return null;
    return { real, stat: await fs.promises.stat(real) };
  } catch (e) {
    return null;
  }
}

function reply(request, response, status, headers = {}) {
  const body = reasons[status] + '\n';
  response.writeHead(status, {
    'Content-Type': 'text/plain; charset=utf-8',
    'Content-Length': Buffer.byteLength(body),
    ...headers,
  });
  response.end(request.method === 'HEAD' ? undefined : body);
}

// Opens a regular file for reading without waiting on it: a FIFO put there between the check and
// the open would otherwise hold a thread of the pool until someone writes into it. A plain
// descriptor, closed by the stream that reads it or here, never left to the garbage collector.
async function openFile(real) {
  const fd = await open(real, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK);
  const stat = await fstat(fd).catch(() => null);
  if (stat && stat.isFile()) return { fd, size: stat.size };
  await close(fd);
  return null;
}

async function answer(root, l, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    reply(request, response, 405, { Allow: 'GET, HEAD' });
    return;
  }
  const raw = targetPath(request.url);
  if (raw === null) {
    reply(request, response, 400);
    return;
  }
  if (raw.length > l.pathLength) {
    reply(request, response, 414);
    return;
  }
  const decoded = decodePath(raw);
  const file = resolveInside(root, raw);
  if (decoded === null || file === null) {
    reply(request, response, decoded === null ? 400 : 404);
    return;
  }
  let realRoot;
  try {
    realRoot = await fs.promises.realpath(root);
  } catch (e) {
    reply(request, response, 404); // the folder is being built again
    return;
  }
  let found = await locate(realRoot, file);
  if (found && found.stat.isDirectory()) {
    const index = await locate(realRoot, path.join(found.real, 'index.html'));
    if (index && index.stat.isFile() && !decoded.endsWith('/')) {
      // So that the page's own relative addresses resolve inside the folder.
      reply(request, response, 301, { Location: encodePath(decoded + '/') });
      return;
    }
    found = index;
  } else if (decoded.endsWith('/')) {
    found = null; // a file is no folder
  }
  const opened = found && found.stat.isFile() ? await openFile(found.real).catch(() => null) : null;
  if (!opened) {
    reply(request, response, 404);
    return;
  }
  response.writeHead(200, {
    'Content-Type': mimeTypes[path.extname(found.real).toLowerCase()] || 'application/octet-stream',
    'Content-Length': opened.size,
    'Cache-Control': 'no-store',
  });
  if (request.method === 'HEAD' || opened.size === 0) {
    await close(opened.fd);
    response.end();
    return;
  }
  // The length promised: a file that grows meanwhile is cut there; one that shrinks breaks the
  // connection off, so that the client sees the answer is short.
  const stream = fs.createReadStream(null, { fd: opened.fd, start: 0, end: opened.size - 1 });
  pipeline(stream, response, (error) => {
    if (error || stream.bytesRead < opened.size) response.destroy();
  });
}

function serve(root, port = 0, overrides = {}) {
  const l = { ...limits, ...overrides };
  const server = http.createServer({
    headersTimeout: l.headersTimeout,
    requestTimeout: l.requestTimeout,
    keepAliveTimeout: l.keepAliveTimeout,
    // How often the two timeouts above are looked at.
    connectionsCheckingInterval: Math.min(1000, l.headersTimeout),
  }, (request, response) => {
    // A request with a body is no request for a file: the connection closes after the answer
    // rather than reading on what may never end.
    if (request.headers['content-length'] > 0 || request.headers['transfer-encoding']) {
      response.setHeader('Connection', 'close');
    }
    answer(root, l, request, response).catch(() => {
      if (response.headersSent) response.destroy();
      else reply(request, response, 500);
    });
  });
  // A tunnel is no request for a file either; without this, its connection would just be dropped.
  server.on('connect', (request, socket) => {
    socket.on('error', () => {});
    socket.end('HTTP/1.1 405 Method Not Allowed\r\nAllow: GET, HEAD\r\nContent-Length: 0\r\n' +
               'Connection: close\r\n\r\n');
  });
  // A client that sends its request and then closes its side at once (as `nc -N` does) still
  // gets the answer: it is written before the connection is closed in turn.
  server.httpAllowHalfOpen = true;
  // Without a 'timeout' listener, a connection idle that long is destroyed.
  server.setTimeout(l.idleTimeout);
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({
        url: 'http://127.0.0.1:' + server.address().port + '/',
        close: () =>
          new Promise((done) => {
            server.closeAllConnections();
            server.close(done);
          }),
      });
    });
  });
}

module.exports = { limits, mimeTypes, resolveInside, serve };

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error('usage: node web/serve.js SITE_FOLDER [PORT] (the folder scripts/build-web prints)');
    process.exit(2);
  }
  serve(folder, Number(port || 8080)).then(
    ({ url }) => console.log('heaptree: the web edition is served at ' + url + ' (Ctrl+C stops it)'),
    (error) => {
      console.error('heaptree: cannot serve on port ' + (port || 8080) + ': ' + error.message);
      process.exit(1);
    });
}
