// The browser tests' own pieces, checked without the site: the static server, the scenario's
// tree file and lines as the tests derive them, and that the time stamps the tests give their
// presses reach the page, at device scale 1 and 2.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { fitsTreeParameter, launch, Person, treeQuery } from './lib/browser.mjs';
import { boxesPerStep, derivedScenario, fileRawLines, nativeRun, parseBoxLine, plan, replay,
         shotName, tempFolder } from './lib/native.mjs';
import { options } from './lib/options.mjs';
import { serve } from './lib/server.mjs';

const o = options();
const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
let work;
before(() => { work = tempFolder('harness'); });
after(() => fs.rmSync(work, { recursive: true, force: true }));

test('the static server serves the site folder with the types a browser needs', async () => {
  const root = path.join(work, 'site');
  fs.mkdirSync(path.join(root, 'sub'), { recursive: true });
  const files = { 'index.html': 'text/html', 'page.js': 'text/javascript', 'page.css': 'text/css',
                  'heaptree.wasm': 'application/wasm', 'sub/x.bin': 'application/octet-stream' };
  for (const f of Object.keys(files)) fs.writeFileSync(path.join(root, f), `contents of ${f}`);
  fs.writeFileSync(path.join(work, 'secret'), 'outside');
  const server = await serve(root);
  try {
    for (const [f, type] of Object.entries(files)) {
      const r = await fetch(server.url + f + '?tree=1+2');
      assert.equal(r.status, 200, f);
      assert.equal(r.headers.get('content-type').split(';')[0], type, f);
      assert.equal(await r.text(), `contents of ${f}`);
    }
    assert.equal(await (await fetch(server.url + '?tree=')).text(), 'contents of index.html');
    for (const [bad, status] of [['missing.js', 404], ['..%2fsecret', 404], ['%2e%2e/secret', 404],
                                 ['sub/..%2f..%2fsecret', 404], ['sub/%ff', 400]]) {
      assert.equal((await fetch(server.url + bad)).status, status, bad);
    }
  } finally {
    await server.close();
  }
});

// Bytes as a tree file, each brought to heaptree-replay through file-raw lines.
const treeFiles = [
  '', '5 3 8', '5 3 8\n', '5 3\r\n8 9\r\n', '5 3\r\r\n8', '\r\n\r', '\n\n7\n', '\uFEFF4 10',
  '5 3\u001a 8', '1\u00002 3', '# 5\n3', 'file 5', '\t-7\t\n',
];

test('file-raw lines give heaptree-replay the very bytes of a tree file', () => {
  for (const text of treeFiles) {
    const bytes = Buffer.from(text, 'utf8');
    const file = path.join(work, 'tree.scenario');
    fs.writeFileSync(file, fileRawLines(bytes));
    const read = plan(o.plan, file).treeFile;
    // file-raw ends the file with a line break: one more blank, nothing else.
    const wanted = bytes.length > 0 && bytes[bytes.length - 1] === 0x0a ? bytes : Buffer.concat([bytes, Buffer.from('\n')]);
    assert.deepEqual(read, wanted, JSON.stringify(text));
  }
});

test('?tree= carries text tree files as URLSearchParams decodes them', () => {
  for (const text of treeFiles) {
    const bytes = Buffer.from(text, 'utf8');
    assert.ok(fitsTreeParameter(bytes));
    assert.equal(new URLSearchParams(treeQuery(bytes)).get('tree'), text);
  }
  assert.equal(treeQuery(Buffer.from('4 10+3')), '?tree=4+10%2B3');
  assert.equal(fitsTreeParameter(Buffer.from([0x35, 0xff, 0x20])), false);
});

test('the plan presses controls where the program shows them, and keeps the lines', () => {
  const p = plan(o.plan, path.join(source, 'examples/demo.scenario'));
  assert.deepEqual(p.steps.map((s) => [s.line, s.command]),
                   [[3, 'shot'], [4, 'verify'], [5, 'ok'], [6, 'tool'], [7, 'click'], [8, 'click'],
                    [9, 'shot'], [10, 'tool'], [11, 'state']]);
  const swap = p.steps[3], none = p.steps[7];
  assert.equal(swap.control, 'swap');
  // The radio buttons stand one under the other in the tool panel.
  assert.equal(swap.x, none.x);
  assert.ok(none.y > swap.y);
  assert.equal(p.treeFile.toString(), '4 10 3 5 1 8 14 2 9 7 12 6\n');
  assert.ok(p.title.length > 0);
  // A press on the plan's point is a press on the control: heaptree-replay sees the same.
  const byPoint = replay(o.replay, `file 5 3 8\nclick ${swap.x} ${swap.y}\nstate\n`, path.join(work, 'a'));
  const byWord = replay(o.replay, 'file 5 3 8\ntool swap\nstate\n', path.join(work, 'b'));
  assert.deepEqual(byPoint.transcript, byWord.transcript);
  assert.match(byWord.transcript.join('\n'), /tool=swap/);
});

test('a shot after every line, and each line\'s box lines, from heaptree-replay', () => {
  const scenario = path.join(source, 'tests/tools/scenarios/heapsort.scenario');
  const native = nativeRun(o, scenario);
  try {
    const steps = native.plan.steps;
    for (const line of [0, ...steps.map((s) => s.line)]) assert.ok(native.shot(line), `shot ${line}`);
    // Line by line, the same boxes as the plain run, in order, each after a press that opens one.
    const perLine = steps.flatMap((s) => native.boxes.get(s.line));
    assert.deepEqual(perLine, native.transcript.map(parseBoxLine).filter((b) => b));
    for (const s of steps) {
      if (native.boxes.get(s.line).length > 0) assert.ok(['verify', 'record', 'result', 'click'].includes(s.command));
    }
    assert.equal(native.exitCode, 0);
    // The shots differ where the tree changed: the swap after line 6 moved values.
    assert.ok(!native.shot(5).equals(native.shot(7)));
  } finally {
    fs.rmSync(native.folder, { recursive: true, force: true });
  }
});

test('the markers leave input timing alone: the derived run says what the plain one says', () => {
  const text = 'file 5 3 8\ntool swap\ndblclick 500 50\nclick 740 150\nwait 300\nclick 740 150\nverify\nstate\n';
  const file = path.join(work, 'd.scenario');
  fs.writeFileSync(file, text);
  const steps = plan(o.plan, file).steps;
  const derived = derivedScenario(text, steps);
  assert.equal(derived.split('\n').filter((l) => l.startsWith('shot ')).length, steps.length + 1);
  assert.ok(derived.includes(`shot ${shotName(3)}`));
  const plain = replay(o.replay, text, path.join(work, 'p')).transcript;
  const marked = replay(o.replay, derived, path.join(work, 'm')).transcript;
  const states = (t) => t.filter((l) => l.startsWith('state '));
  const rest = (t) => t.filter((l) => !l.startsWith('state '));
  assert.deepEqual(rest(marked), rest(plain));
  assert.equal(states(marked).length, 1 + steps.length + states(plain).length);
  assert.deepEqual([...boxesPerStep(marked, steps).keys()], steps.map((s) => s.line));
  assert.deepEqual(boxesPerStep(marked, steps).get(7), [parseBoxLine(rest(plain).find((l) => l.startsWith('box ')))]);
});

// A page of our own with a canvas that logs what it is given, at each device scale.
const probe = `data:text/html,<!doctype html><body style="margin:0"><canvas width=100 height=50
  style="position:absolute;left:7px;top:9px"></canvas><script>
  const c = document.querySelector('canvas'), log = [];
  document.querySelector('canvas').id = 'probe';
  c.addEventListener('pointerdown', (e) => log.push([e.timeStamp, e.offsetX, e.offsetY]));
  document.addEventListener('keydown', (e) => log.push([e.timeStamp, e.key]));
  window.heaptreePage = { idle: () => Promise.resolve() };
  window.probeLog = log;
</script>`.replace(/\n/g, ' ');

for (const scale of [1, 2]) {
  test(`presses at scale ${scale} are spaced by their own time stamps and land on their pixel`, async () => {
    const session = await launch({ scale });
    try {
      const person = await Person.open(session, probe);
      assert.equal(person.dpr, scale);
      const rect = { left: 7, top: 9 };
      const press = async (x, y) => {
        const last = (Math.floor(person.dpr) - 1) / person.dpr;
        await person.pressAt(rect.left + x + last, rect.top + y + last);
      };
      await press(10, 20);
      person.wait(1000);
      await press(99, 49);
      person.wait(100);
      await person.key('Enter');
      const log = await person.page.evaluate(() => window.probeLog);
      assert.equal(log.length, 3);
      assert.ok(Math.abs(log[1][0] - log[0][0] - 1000) < 1, `time stamps ${log[0][0]}, ${log[1][0]}`);
      assert.ok(Math.abs(log[2][0] - log[1][0] - 100) < 1, `time stamps ${log[1][0]}, ${log[2][0]}`);
      assert.equal(log[2][1], 'Enter');
      // Rounded down, the press is on the client pixel meant; rounded, on the next one at scale 2.
      assert.deepEqual(log.slice(0, 2).map((l) => [Math.floor(l[1]), Math.floor(l[2])]), [[10, 20], [99, 49]]);
      const rounded = log.slice(0, 2).map((l) => [Math.round(l[1]), Math.round(l[2])]);
      assert.deepEqual(rounded, scale === 2 ? [[11, 21], [100, 50]] : [[10, 20], [99, 49]]);
    } finally {
      await session.close();
    }
  });
}
