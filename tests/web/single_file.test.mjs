// The single-file pages beside the site (heaptree.html, profesor.html when built) opened from the
// disk with every request refused: the model answer of a tree played to its end and checked after
// every line against heaptree-replay, as the scenarios are on the served site. And the site's own
// pages, served with their stylesheets inside them.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { launch, Person } from './lib/browser.mjs';
import { nativeRun, tempFolder } from './lib/native.mjs';
import { siteOptions } from './lib/options.mjs';
import { playScenario } from './lib/play.mjs';

const o = siteOptions();
const built = path.dirname(path.resolve(o.site));
const tools = path.dirname(o.replay);

let session, work;
before(async () => {
  session = await launch();
  work = tempFolder('single');
});
after(async () => {
  await session?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

// A page that may load nothing but the file it was opened from: every other request is refused
// and noted.
async function offlinePage(file) {
  const page = await session.browser.newPage();
  page.on('pageerror', (e) => { page.errors = (page.errors ?? []).concat(`${e.name}: ${e.message}`); });
  const refused = [];
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const url = request.url();
    if (url.startsWith('data:')) return request.continue();
    if (new URL(url).pathname === new URL(pathToFileURL(file)).pathname && url.startsWith('file:')) {
      return request.continue();
    }
    refused.push(url);
    return request.abort('internetdisconnected');
  });
  await page.emulateNetworkConditions({ offline: true, latency: 0, download: 0, upload: 0 });
  const cdp = await page.target().createCDPSession();
  return { person: new Person(page, cdp, 1), refused };
}

test('heaptree.html from file://, offline: the model answer of a 7-node tree to its end', { timeout: 240000 }, async () => {
  const single = path.join(built, 'heaptree.html');
  assert.ok(fs.existsSync(single), `no ${single}`);
  // playScenario opens index.html in the folder it is given: the single file under that name.
  const folder = path.join(work, 'student');
  fs.mkdirSync(folder);
  const file = path.join(folder, 'index.html');
  fs.copyFileSync(single, file);
  const tree = execFileSync(path.join(tools, 'heaptree-exercise'), ['--nodes', '7', '--seed', '21'], { stdio: ['ignore', 'pipe', 'ignore'] });
  const treeFile = path.join(work, 'tree.in');
  fs.writeFileSync(treeFile, tree);
  const answer = path.join(work, 'answer.scenario');
  fs.writeFileSync(answer, execFileSync(path.join(tools, 'heaptree-solve'), [treeFile]));
  const native = nativeRun(o, answer);
  const { person, refused } = await offlinePage(file);
  try {
    await playScenario(person, native, pathToFileURL(folder).href + '/');
  } finally {
    fs.rmSync(native.folder, { recursive: true, force: true });
  }
  assert.deepEqual(refused, [], 'the single file reached for other files');
  await person.page.close();
});

test('profesor.html from file://, offline: loads with nothing refused', { timeout: 60000 }, async (t) => {
  const single = path.join(built, 'profesor.html');
  if (!fs.existsSync(path.join(o.site, 'profesor.html'))) {
    t.skip('the site has no profesor.html');
    return;
  }
  assert.ok(fs.existsSync(single), `the site has profesor.html, but there is no ${single}`);
  const { person, refused } = await offlinePage(single);
  await person.page.goto(pathToFileURL(single).href, { waitUntil: 'load' });
  await person.page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500)));
  assert.deepEqual(person.page.errors ?? [], []);
  assert.deepEqual(refused, [], 'the single file reached for other files');
  await person.page.close();
});

// What the build does to the site's pages, on small sites: each stylesheet of the site's put
// where its <link> was; one that refers to other files, or that is not the site's, left linked;
// a page that links a stylesheet the site does not have is refused.
test('the site\'s pages hold their stylesheets', async () => {
  const { stylesInside } = await import(pathToFileURL(path.join(o.site, 'single_file.js')).href);
  const bytes = (text) => new TextEncoder().encode(text);
  const site = (files) => async (name) => (name in files ? bytes(files[name]) : null);
  const cases = [
    { what: 'a plain stylesheet, linked twice',
      files: { 'a.html': '<link rel="stylesheet" href="a.css"><p><link rel="stylesheet" href="./a.css">',
               'a.css': 'p { color: red }' },
      page: '<style>\np { color: red }</style><p><style>\np { color: red }</style>' },
    { what: 'an end tag inside the stylesheet',
      files: { 'a.html': '<link rel="stylesheet" href="a.css">', 'a.css': 'p::after { content: "</style>" }' },
      page: '<style>\np::after { content: "<\\/style>" }</style>' },
    { what: 'a stylesheet that refers to a file, one of another site, a hint',
      files: { 'a.html': '<link rel="stylesheet" href="u.css"><link rel="stylesheet" href="https://x.example/b.css">' +
                         '<link rel="preload" href="a.css" as="style">',
               'u.css': 'p { background: url(p.png) }', 'a.css': 'p {}' },
      page: '<link rel="stylesheet" href="u.css"><link rel="stylesheet" href="https://x.example/b.css">' +
            '<link rel="preload" href="a.css" as="style">' },
  ];
  for (const c of cases) assert.equal(await stylesInside('a.html', site(c.files)), c.page, c.what);
  await assert.rejects(stylesInside('a.html', site({ 'a.html': '<link rel="stylesheet" href="gone.css">' })),
                       /gone\.css/);

  // The site as built: none of its stylesheets left to ask for.
  for (const page of ['index.html', 'profesor.html']) {
    const html = fs.readFileSync(path.join(o.site, page), 'utf8');
    assert.doesNotMatch(html, /<link\b[^>]*\bstylesheet\b/i, page);
    assert.ok(html.includes(fs.readFileSync(path.join(o.site, 'desktop.css'), 'utf8')), `${page}: no desktop.css`);
  }
});
