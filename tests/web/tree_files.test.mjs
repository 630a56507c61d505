// Tree files given to the page: through the file chooser and dropped on the page, each restarts
// the program on that file, whatever it was doing; hostile files (the fuzz corpus of the tree
// file reader, huge and binary ones) start it as natively, without hanging, or end it alike.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { selectors } from './lib/browser.mjs';
import { plan, shotOfTree, startOfTree, tempFolder } from './lib/native.mjs';
import { site, source } from './lib/site.mjs';

const s = site();
let work;
before(() => { work = tempFolder('files'); });
after(() => fs.rmSync(work, { recursive: true, force: true }));

function treeFile(name, bytes) {
  const file = path.join(work, name);
  fs.writeFileSync(file, bytes);
  return file;
}

async function choose(file) {
  const input = await s.person.page.$('input#tree-file');
  assert.ok(input, 'no input#tree-file');
  await s.person.restart(`choosing ${path.basename(file)}`, () => input.uploadFile(file));
}

async function drop(file) {
  // On the desktop, whatever it shows: the program's windows go when it ends.
  const at = await s.person.page.$eval('#desktop', (e) => {
    const b = e.getBoundingClientRect();
    return { x: b.left + b.width / 2, y: b.top + Math.min(b.height, innerHeight - b.top) / 2 };
  });
  const data = { items: [], files: [file], dragOperationsMask: 1 };
  await s.person.restart(`dropping ${path.basename(file)}`, async () => {
    for (const type of ['dragEnter', 'dragOver', 'drop']) {
      await s.person.cdp.send('Input.dispatchDragEvent', { type, x: at.x, y: at.y, data });
    }
  });
}

async function expectStartedOn(bytes, what) {
  assert.deepEqual(await s.person.dialogs(), [], `${what}: a box is still open`);
  assert.equal((await s.person.end()).exitCode, null, `${what}: the program is not running`);
  await s.person.assertCanvas(shotOfTree(s.o, bytes), what);
}

const verifyPoint = () => plan(s.o.plan, path.join(source, 'examples/demo.scenario')).steps
  .find((p) => p.command === 'verify');

for (const [how, give] of [['the file chooser', choose], ['a dropped file', drop]]) {
  test(`${how} restarts the program on that file, from a box or from its end`, async () => {
    const first = Buffer.from('9 8\r\n7 6\r\n5');
    const second = Buffer.from('\uFEFF1 2 3 4 5 6 7', 'utf8');
    await s.person.goto(s.url('?tree=5+3+8'));
    const verify = verifyPoint();
    await s.person.click(verify.x, verify.y);
    await s.person.idle('verify');
    assert.equal((await s.person.dialogs()).length, 1);
    await give(treeFile('first.in', first));
    await expectStartedOn(first, `${how} while a box was open`);
    s.person.wait(1000);
    await s.person.pressElement(selectors.closeBox);
    await s.person.idle('the close box');
    assert.equal((await s.person.end()).exitCode, 0);
    await give(treeFile('second.in', second));
    await expectStartedOn(second, `${how} after the end`);
  });
}

const huge = 100_000_000;
const big = 16_000_000;

// Bytes of a fixed pseudo-random sequence, the same on every run.
function noise(head, count) {
  const bytes = Buffer.alloc(head.length + count);
  bytes.write(head, 'latin1');
  let x = 20240611;
  for (let i = head.length; i < bytes.length; i += 1) {
    x = (Math.imul(x, 1103515245) + 12345) >>> 0;
    bytes[i] = x >>> 24;
  }
  return bytes;
}

const filled = (head, fill, count, tail) =>
  Buffer.concat([Buffer.from(head, 'latin1'), Buffer.alloc(count, fill), Buffer.from(tail, 'latin1')]);

const made = [
  ['digits_100MB', () => filled('', '7', huge, '')],
  ['negative_digits_16MB', () => filled('-', '7', big, ' 5')],
  ['numbers_then_digits_16MB', () => filled('5 3 8 ', '9', big, ' 4')],
  ['zeros_16MB_then_numbers', () => filled('', '0', big, '5 3 8')],
  ['blanks_16MB_then_numbers', () => filled('', ' ', big, '5 3 8')],
  ['line_breaks_1MB_then_numbers', () => filled('5\n', '\n', 1 << 20, '3\r\n8')],
  ['nul_bytes_100MB', () => filled('', '\0', huge, '')],
  ['numbers_then_nul_bytes_16MB', () => filled('5 3 8', '\0', big, ' 4')],
  ['binary_noise', () => noise('', 1 << 20)],
  ['numbers_then_binary_noise', () => noise('5 3 8 ', 1 << 20)],
];

test('hostile tree files start the program as natively, or end it alike', { timeout: 600000 }, async () => {
  const corpus = path.join(source, 'fuzz/corpus/tree_file');
  const files = [
    ...fs.readdirSync(corpus).sort().map((f) => [`corpus/${f}`, () => fs.readFileSync(path.join(corpus, f))]),
    ...made,
  ];
  await s.person.goto(s.url('?tree=5+3+8'));
  for (const [name, make] of files) {
    const bytes = make();
    const file = treeFile('hostile.in', bytes);
    const native = startOfTree(s.o, bytes);
    s.person.wait(1000);
    await choose(file);
    const end = await s.person.end();
    if (native.png === null) {
      // Natively the program ended by itself: a tree it cannot draw.
      assert.deepEqual([end.exitCode, end.endShown, end.endCode], [native.exitCode, true, native.exitCode], name);
    } else {
      assert.equal(end.exitCode, null, `${name}: the program ended`);
      await s.person.assertCanvas(native.png, name);
    }
    fs.rmSync(file);
  }
});
