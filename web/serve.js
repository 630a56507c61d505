// A static server for the site folder on 127.0.0.1: what scripts/web runs, and what the browser
// tests and benchmarks serve the page with. Only files inside the folder are served, GET and HEAD
// only, each with its own type (a wasm file must be application/wasm to be compiled streaming).
//
//   node web/serve.js FOLDER [PORT]      serves until interrupted; prints the address
//   require('./serve.js').serve(FOLDER, PORT) -> Promise<{ server, url }>; PORT 0 picks a free one

'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.in': 'text/plain; charset=utf-8',
};

function serve(folder, port) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    } catch (e) {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, name);
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': data.length,
        'Cache-Control': 'no-cache',
      });
      response.end(request.method === 'HEAD' ? undefined : data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({ server, url: 'http://127.0.0.1:' + server.address().port + '/' });
    });
  });
}

module.exports = { serve };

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
