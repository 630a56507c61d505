// "Exercitii pentru clasa": student i's tree is heaptree-exercise's for seed S+i-1, its link
// opens the student's page on that tree and mod, the copied links and each QR code hold the
// same links, and the printed sheet shows the trees, links and codes alone.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { canvasDifference, describeDifference, within } from './lib/browser.mjs';
import { shotOfTree } from './lib/native.mjs';
import { byName, openTeacherPage, teacherSite } from './lib/teacher.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const { decodeQR } = await import(path.join(here, '../../web/node_modules/qr/decode.js'));

const s = teacherSite();

// students, nodes, seed, mod: the largest seeds (beyond a double's 53 bits), the smallest trees,
// the largest.
const classes = [
  { students: 4, nodes: 12, seed: '18446744073709551612', mod: 'exersare' },
  { students: 3, nodes: 1, seed: '0', mod: 'test' },
  { students: 2, nodes: 63, seed: '9007199254740993', mod: 'test' },
];

async function setField(name, value) {
  const field = await byName(s.page, name, name === 'Samanta' ? 'textbox' : 'spinbutton');
  await field.click({ count: 3 });
  await field.evaluate((e) => { e.value = ''; });
  await field.type(value);
}

async function makeClass(c) {
  // A test that failed on the student's page leaves the next one there.
  if (!s.page.url().endsWith('/profesor.html')) await openTeacherPage(s);
  await setField('Numarul de elevi', String(c.students));
  await setField('Varfuri in arbore', String(c.nodes));
  await setField('Samanta', c.seed);
  await (await byName(s.page, c.mod === 'test' ? 'Test' : 'Exersare', 'radio')).click();
  await (await byName(s.page, 'Fa exercitiile', 'button')).click();
  await within(30000, 'the class table', s.page.waitForFunction(
    (n) => document.querySelectorAll('#class-table tbody tr').length === n &&
           !document.getElementById('class-table').hidden, { timeout: 0 }, c.students));
  return s.page.$$eval('#class-table tbody tr', (trs) => trs.map((tr) => ({
    number: tr.cells[0].textContent,
    tree: tr.cells[1].textContent,
    link: tr.cells[2].querySelector('a').href,
  })));
}

function exercise(nodes, seed) {
  return execFileSync(s.tool('heaptree-exercise'), ['--nodes', String(nodes), '--seed', String(seed)],
                      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim();
}

test('the page offers a fresh seed of its own', async () => {
  const first = await s.page.$eval('#class-seed', (e) => e.value);
  await openTeacherPage(s);
  const second = await s.page.$eval('#class-seed', (e) => e.value);
  assert.match(first, /^[0-9]{1,20}$/);
  assert.notEqual(first, second);
});

test("each student's tree is heaptree-exercise's, and the copied links and QR codes hold its link", async () => {
  await s.session.browser.defaultBrowserContext().overridePermissions(s.server.url, ['clipboard-read', 'clipboard-write']);
  for (const c of classes) {
    const rows = await makeClass(c);
    rows.forEach((row, i) => {
      const seed = BigInt(c.seed) + BigInt(i);
      assert.equal(row.number, String(i + 1));
      assert.equal(row.tree, exercise(c.nodes, seed), `student ${i + 1} of seed ${c.seed}`);
      const url = new URL(row.link);
      assert.equal(url.href.split('?')[0], s.url('index.html'));
      assert.equal(url.searchParams.get('tree'), row.tree);
      assert.equal(url.searchParams.get('mod'), c.mod);
    });

    await (await byName(s.page, 'Copiaza legaturile', 'button')).click();
    const copied = await s.page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, rows.map((r) => `${r.number}\t${r.tree}\t${r.link}\n`).join(''));

    // The QR code of the last student's link, read back from what the page draws.
    const image = await s.page.evaluate(async () => {
      const svg = [...document.querySelectorAll('#class-table tbody tr')].at(-1).querySelector('svg');
      const size = 400;
      const img = new Image();
      img.src = 'data:image/svg+xml;base64,' + btoa(new XMLSerializer().serializeToString(svg));
      await img.decode();
      const canvas = new OffscreenCanvas(size, size);
      const g = canvas.getContext('2d');
      g.fillStyle = '#fff';
      g.fillRect(0, 0, size, size);
      g.drawImage(img, 40, 40, size - 80, size - 80);
      return { width: size, height: size, data: Array.from(g.getImageData(0, 0, size, size).data) };
    });
    assert.equal(decodeQR({ ...image, data: Uint8Array.from(image.data) }), rows.at(-1).link);
  }
});

test("a class's link opens the student's page on its tree, for practice or a test", async () => {
  for (const mod of ['exersare', 'test']) {
    const rows = await makeClass({ students: 2, nodes: 7, seed: '1234', mod });
    const tree = rows[1].tree;
    await Promise.all([s.page.waitForNavigation(), s.page.click('#class-table tbody tr:nth-child(2) a')]);
    await within(30000, 'the student page', s.page.waitForFunction(() => window.heaptreePage, { timeout: 0 }));
    await s.page.waitForFunction(() => window.heaptreePage.firstFrame !== null, { timeout: 30000 });
    await s.page.evaluate(() => window.heaptreePage.idle());
    const png = shotOfTree(s.o, Buffer.from(tree));
    const difference = await canvasDifference(s.page, png);
    assert.equal(difference && describeDifference(difference), null,
                 `${mod}: the student page does not show the linked tree as heaptree-replay does`);
    const hint = await s.page.$('::-p-aria([name="Indiciu"][role="button"])');
    assert.equal(hint !== null, mod === 'exersare', `${mod}: the hint ${hint ? 'offered' : 'missing'}`);
    await openTeacherPage(s);
  }
});

test('settings out of range are refused with a sentence, the table kept', async () => {
  const rows = await makeClass({ students: 2, nodes: 5, seed: '7', mod: 'exersare' });
  for (const [field, value] of [['Numarul de elevi', '201'], ['Varfuri in arbore', '64'],
                                ['Samanta', '18446744073709551616']]) {
    await setField(field, value);
    await s.page.$eval('#class-form', (f) => f.requestSubmit());
    const alert = await s.page.$eval('#class-error', (e) => (e.hidden ? '' : e.textContent));
    assert.notEqual(alert, '', `${field} ${value}: no sentence`);
    await makeClass({ students: 2, nodes: 5, seed: '7', mod: 'exersare' });
  }
  // Seeds past the largest for the last student.
  await setField('Numarul de elevi', '2');
  await setField('Samanta', '18446744073709551615');
  await s.page.$eval('#class-form', (f) => f.requestSubmit());
  assert.notEqual(await s.page.$eval('#class-error', (e) => (e.hidden ? '' : e.textContent)), '');
  const kept = await s.page.$$eval('#class-table tbody tr', (trs) => trs.map((tr) => tr.cells[1].textContent));
  assert.deepEqual(kept, rows.map((r) => r.tree));
});

test('the printed sheet shows each tree, link and QR code, and nothing else of the page', async () => {
  await makeClass({ students: 3, nodes: 12, seed: '42', mod: 'exersare' });
  const visible = () => s.page.evaluate(() => ({
    qr: [...document.querySelectorAll('#class-table tbody .qr svg')].map((e) => e.checkVisibility()),
    links: [...document.querySelectorAll('#class-table tbody a')].map((e) => e.checkVisibility()),
    others: ['#class-form', '#model-answer', '#class-review', 'header'].filter(
      (q) => document.querySelector(q).checkVisibility()),
  }));
  await s.page.emulateMediaType('print');
  const printed = await visible();
  await s.page.emulateMediaType('screen');
  assert.deepEqual(printed, { qr: [true, true, true], links: [true, true, true], others: [] });
  const screen = await visible();
  assert.deepEqual(screen.others, ['#class-form', '#model-answer', '#class-review', 'header']);
});

test('"Pentru profesori" on the student\'s page opens this page', async () => {
  await within(30000, 'the student page', s.page.goto(s.url('index.html'), { waitUntil: 'load' }));
  const link = await byName(s.page, 'Pentru profesori', 'link');
  await Promise.all([s.page.waitForNavigation(), link.click()]);
  assert.equal(s.page.url(), s.url());
  await within(30000, 'window.heaptreeTeacher', s.page.waitForFunction(() => window.heaptreeTeacher, { timeout: 0 }));
});
