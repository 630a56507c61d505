// A static server for the site folder on 127.0.0.1: what scripts/web runs, and what the browser
// tests and benchmarks serve the page with. Only files inside the folder are served, GET and HEAD
// only, each with its own type (a wasm file must be application/wasm to be compiled streaming).
//
//   node web/serve.js FOLDER [PORT]   serves until interrupted; prints the address
//   require('web/serve.js').serve(FOLDER, PORT) -> Promise<{ url, close() }>; no PORT: a free one

'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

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

// The file a request path names inside root, or null for one that leaves it.
function resolveInside(root, requestPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(requestPath);
  } catch (e) {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  const base = path.resolve(root);
  if (file !== base && !file.startsWith(base + path.sep)) return null;
  return file;
}

function isFile(file) {
  try {
    return fs.statSync(file).isFile();
  } catch (e) {
    return false;
  }
}

function serve(root, port = 0) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let file = resolveInside(root, url.pathname);
    if (file && !isFile(file)) file = path.join(file, 'index.html');
    if (!file || !isFile(file) || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
      return;
    }
    const type = mimeTypes[path.extname(file).toLowerCase()] || 'application/octet-stream';
    const body = fs.readFileSync(file);
    response.writeHead(200, {
      'Content-Type': type,
      'Content-Length': body.length,
      'Cache-Control': 'no-store',
    });
    response.end(request.method === 'HEAD' ? undefined : body);
  });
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

module.exports = { mimeTypes, resolveInside, serve };

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  if (!folder || !isFile(path.join(folder, 'index.html'))) {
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
