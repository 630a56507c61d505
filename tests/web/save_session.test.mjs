// "Salveaza sesiunea" downloads the session as a scenario that heaptree-replay plays to what the
// page shows: the same main window, the same open box, the same end.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { selectors, within } from './lib/browser.mjs';
import { parseBoxLine, plan, replay, tempFolder } from './lib/native.mjs';
import { site, source } from './lib/site.mjs';

const s = site();
let work, downloads;
before(async () => {
  work = tempFolder('save');
  downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads);
});
after(() => fs.rmSync(work, { recursive: true, force: true }));

const points = () => Object.fromEntries(plan(s.o.plan, path.join(source, 'tests/tools/scenarios/heapsort.scenario'))
  .steps.filter((p) => p.control).map((p) => [p.control, p]));

// Presses "Salveaza sesiunea" and returns the scenario it downloads.
async function save(name) {
  const folder = path.join(downloads, name);
  fs.mkdirSync(folder);
  const cdp = await s.session.browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
  const done = new Promise((resolve) => cdp.on('Browser.downloadProgress', (e) => {
    if (e.state === 'completed') resolve();
  }));
  await s.person.pressElement('button#save-session');
  await within(10000, 'the download of the session', done);
  const files = fs.readdirSync(folder);
  assert.equal(files.length, 1, `downloaded: ${files.join(', ')}`);
  assert.match(files[0], /\.scenario$/);
  return fs.readFileSync(path.join(folder, files[0]));
}

async function line(what, press) {
  s.person.wait(1000);
  await press();
  await s.person.idle(what);
}

test('a saved session replays to the main window and the open box the page shows', async () => {
  const p = points();
  await s.person.goto(s.url('?tree=5+3+8+9+1'));
  await line('tool swap', () => s.person.click(p.swap.x, p.swap.y));
  await line('a first pick', () => s.person.click(500, 50));
  await line('a second pick', () => s.person.click(740, 150));
  await line('a double click', async () => {
    await s.person.click(260, 150);
    s.person.wait(100);
    await s.person.click(260, 150, 'left', 2);
  });
  await line('a right press', () => s.person.click(1100, 85, 'right'));
  await line('verify', () => s.person.click(p.verify.x, p.verify.y));
  const scenario = await save('open-box');
  const native = replay(s.o.replay, Buffer.concat([scenario, Buffer.from('\nshot final.png\n')]), path.join(work, 'r1'));
  assert.equal(native.exitCode, 0, native.stderr);
  await s.person.assertCanvas(fs.readFileSync(path.join(native.folder, 'final.png')), 'the saved session replayed');
  const box = parseBoxLine(native.transcript.filter((l) => l.startsWith('box ')).at(-1) ?? '');
  assert.ok(box, 'the page has a box open, the saved session replayed opens none');
  assert.deepEqual(await s.person.dialogs(), [{ label: box.caption, modal: 'true', text: box.text }]);
});

test('a session on a chosen file, ended by the close box, replays to the same end', async () => {
  const p = points();
  const bytes = Buffer.from('\uFEFF7 2\r\n9 4\r\n\u001a 3', 'utf8');
  const file = path.join(work, 'chosen.in');
  fs.writeFileSync(file, bytes);
  await s.person.goto(s.url('?tree=1'));
  const input = await s.person.page.$('input#tree-file');
  await s.person.restart('choosing a file', () => input.uploadFile(file));
  await line('tool remove', () => s.person.click(p.remove.x, p.remove.y));
  await line('a wrong leaf', () => s.person.click(500, 50));
  await line('Enter', () => s.person.key('Enter'));
  await line('not the last leaf', () => s.person.click(740, 150));
  await line('Enter again', () => s.person.key('Enter'));
  await line('the last leaf', () => s.person.click(140, 250));
  const running = await save('running');
  const atSave = replay(s.o.replay, Buffer.concat([running, Buffer.from('\nshot final.png\n')]), path.join(work, 'r2'));
  assert.equal(atSave.exitCode, 0, atSave.stderr);
  await s.person.assertCanvas(fs.readFileSync(path.join(atSave.folder, 'final.png')), 'the saved session replayed');
  await line('the close box', () => s.person.pressElement(selectors.closeBox));
  const ended = await save('ended');
  const page = await s.person.end();
  assert.equal(page.exitCode, 0);
  const whole = replay(s.o.replay, ended, path.join(work, 'r3'));
  assert.equal(whole.stderr, '');
  assert.equal(whole.exitCode, page.exitCode);
  // Nothing after the close box: the replay's last line before its exit is the page's last.
  assert.deepEqual(whole.transcript.slice(0, -1).filter((l) => !l.startsWith('state ')),
                   atSave.transcript.slice(0, -1).filter((l) => !l.startsWith('state ')));
});
