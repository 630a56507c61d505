// The teacher's page (profesor.html) as the tests meet it: the site served, one browser, the page
// open, the native tools beside heaptree-replay, and downloads caught into a folder.

import fs from 'node:fs';
import path from 'node:path';
import { after, afterEach, before } from 'node:test';
import { launch, within } from './browser.mjs';
import { tempFolder } from './native.mjs';
import { siteOptions } from './options.mjs';
import { serve } from './server.mjs';

// {o, server, session, page, work, tool(name), url(page)}: the hooks fill it in.
export function teacherSite() {
  const o = siteOptions();
  const context = {
    o,
    // heaptree-review, heaptree-exercise and heaptree-solve are built beside heaptree-replay.
    tool: (name) => path.join(path.dirname(o.replay), name),
    url: (page = 'profesor.html') => context.server.url + page,
  };
  before(async () => {
    context.work = tempFolder('teacher');
    context.server = await serve(o.site);
    context.session = await launch({ scale: 1 });
    context.page = await context.session.browser.newPage();
    context.page.on('pageerror', (e) => { context.errors.push(`${e.name}: ${e.message}`); });
    context.errors = [];
    context.requests = [];
    context.page.on('request', (r) => context.requests.push(r.url()));
    await openTeacherPage(context);
  });
  afterEach(() => {
    const errors = context.errors.splice(0);
    if (errors.length > 0) throw new Error(`uncaught in the page: ${errors.join('; ')}`);
  });
  after(async () => {
    await context.session?.close();
    await context.server?.close();
    if (context.work) fs.rmSync(context.work, { recursive: true, force: true });
  });
  return context;
}

export async function openTeacherPage(context) {
  await within(30000, 'loading profesor.html', context.page.goto(context.url(), { waitUntil: 'load' }));
  await within(30000, 'window.heaptreeTeacher',
               context.page.waitForFunction(() => window.heaptreeTeacher, { timeout: 0 }));
  // The program, compiled once the page has loaded, is the last of the page's own files.
  await context.page.waitForFunction(() => performance.getEntriesByType('resource').some(
    (e) => e.name.endsWith('/heaptree.wasm') && e.responseEnd > 0), { timeout: 30000 });
  context.requests = [];
}

// What the page asked of any server since it was opened (blob: and data: addresses are its own).
export function requestsSinceOpen(context) {
  return context.requests.filter((url) => !/^(blob|data):/.test(url));
}

// The element a person finds by its role and accessible name.
export async function byName(page, name, role) {
  const element = await page.$(`::-p-aria([name="${name}"][role="${role}"])`);
  if (!element) throw new Error(`no ${role} named "${name}"`);
  return element;
}

let downloads = 0;

// Does press() and returns the bytes of the file the page then downloads, and its name.
export async function downloadOf(context, press) {
  const folder = path.join(context.work, `download-${++downloads}`);
  fs.mkdirSync(folder);
  const cdp = await context.session.browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
  const done = new Promise((resolve) => cdp.on('Browser.downloadProgress', (e) => {
    if (e.state === 'completed') resolve();
  }));
  await press();
  await within(10000, 'the download', done);
  await cdp.detach();
  const files = fs.readdirSync(folder);
  if (files.length !== 1) throw new Error(`downloaded: ${files.join(', ')}`);
  return { name: files[0], bytes: fs.readFileSync(path.join(folder, files[0])) };
}
