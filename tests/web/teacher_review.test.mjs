// "Evaluarea clasei" against heaptree-review on a class of files: complete, cut short, every kind
// of mistake, steps taken back and the solution shown, a file that cannot be read, one that is
// not a session, one whose tree is too tall. The table and the downloaded tsv equal what the
// tool prints for the same files in the same order; a row opens the tool's text; the session
// played back to a line shows what heaptree-replay shows for the file cut there.

import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { before, test } from 'node:test';
import { canvasDifference, describeDifference, within } from './lib/browser.mjs';
import { replay } from './lib/native.mjs';
import { byName, downloadOf, requestsSinceOpen, teacherSite } from './lib/teacher.mjs';

const s = teacherSite();

const answer = () => execFileSync(s.tool('heaptree-solve'), [path.join(s.work, 'tree.in')], { encoding: 'latin1' });
const lines = (text) => text.split('\n').filter((l, i, all) => i < all.length - 1 || l !== '');

// name, then the file's text (null: a file that is gone by the time it is read), then what the
// page counts that the tool does not: steps taken back, solution shown.
function classFiles() {
  fs.writeFileSync(path.join(s.work, 'tree.in'), '5 3 8 9 1 7 2\n');
  const model = lines(answer());
  const undone = [...model.slice(0, 6), '# inapoi: tool swap', '# inapoi: click 500 50', ...model.slice(6),
                  '# solutia a fost aratata'];
  return [
    ['complet.scenario', model.join('\n') + '\n', 0, false],
    ['cu inapoi.scenario', undone.join('\n') + '\n', 2, true],
    ['scurt.scenario', model.slice(0, Math.floor(model.length / 2)).join('\n') + '\n', 0, false],
    ['greseli.scenario', ['file 2 9 8 1 5 7 4', 'tool swap', 'click 5 5', 'ok', 'click 500 50', 'click 140 250',
      'click 500 50', 'click 740 150', 'click 260 150', 'click 380 250', 'tool none', 'record', 'ok',
      'tool remove', 'click 500 50', 'ok', 'click 860 250', ''].join('\n'), 0, false],
    ['frunza\\pierduta.scenario', 'file 9 1\nrecord\nok\ntool remove\nclick 260 150\n', 0, false],
    ['necitit.scenario', null, 0, false],
    ['stricat.scenario', 'file 1 2 3\ntool swap\nsari 3 4\n', 0, false],
    ['prea inalt.scenario', `file ${Array.from({ length: 64 }, (_, i) => i).join(' ')}\nrecord\n`, 0, false],
  ];
}

let files, folder, tsv;
before(() => {
  files = classFiles();
  folder = path.join(s.work, 'class');
  fs.mkdirSync(folder);
  for (const [name, text] of files) fs.writeFileSync(path.join(folder, name), text ?? 'file 1\n', 'latin1');
});

function review(args) {
  return spawnSync(s.tool('heaptree-review'), args, { cwd: folder, encoding: 'latin1' });
}

// The page's table: one entry a row, the name and the texts of its cells.
const table = () => s.page.$$eval('#review-table tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));

test('the table and its tsv are heaptree-review\'s, a row for each file that cannot be reviewed', async () => {
  const input = await s.page.$('#review-files');
  await input.uploadFile(...files.map(([name]) => path.join(folder, name)));
  // Gone before the page reads it: the page takes the files one at a time, in order.
  fs.rmSync(path.join(folder, 'necitit.scenario'));
  await within(120000, 'the review', s.page.waitForFunction(
    (n) => document.querySelectorAll('#review-table tbody tr').length === n &&
           !document.getElementById('review-table').hasAttribute('aria-busy'), { timeout: 0 }, files.length));

  const progress = await s.page.evaluate(() => ({
    hidden: document.getElementById('review-progress-line').hidden,
    value: document.getElementById('review-progress').value,
    max: document.getElementById('review-progress').max,
  }));
  assert.deepEqual([progress.hidden, progress.value, progress.max], [true, files.length, files.length]);

  const native = review(['--format', 'tsv', ...files.map(([name]) => name)]);
  assert.equal(native.status, 2, 'heaptree-review reviews every file of the class');
  tsv = native.stdout;
  const page = await downloadOf(s, async () => (await byName(s.page, 'Descarca tabelul', 'button')).click());
  assert.equal(page.bytes.toString('latin1'), tsv);

  const summaries = new Map();
  for (const line of tsv.split('\n').filter((l) => l.includes('\tsummary\t'))) {
    const [name, , ...fields] = line.split('\t');
    summaries.set(name.replace(/\\\\/g, '\\'), Object.fromEntries(fields.map((f) => f.split('='))));
  }
  const yesNo = (v) => (v === 'yes' ? 'da' : 'nu');
  const rows = await table();
  files.forEach(([name, , back, shown], i) => {
    const sum = summaries.get(name);
    if (!sum) {
      assert.equal(rows[i].length, 2, `${name}: the tool did not review it, the page did`);
      assert.equal(rows[i][0], name);
      return;
    }
    assert.deepEqual(rows[i], [name, yesNo(sum.complete), yesNo(sum.ascending), sum.exchanges, sum.model,
                               sum.mistakes, String(back), shown ? 'da' : 'nu']);
  });
  const problems = rows.filter((r) => r.length === 2).map((r) => r.join(': '));
  assert.equal(problems.length, 3);
  assert.match(problems[0], /^necitit.scenario: .*nu poate fi citit/);
  assert.match(problems[1], /^stricat.scenario: .*linia 3/);
  assert.match(problems[2], /^prea inalt.scenario: .*mai mult de 63/);
  const kinds = new Set(tsv.split('\n').map((l) => l.split('\t')[2]).filter((k) => k && k !== undefined));
  for (const kind of ['not-parent-child', 'child-not-larger', 'smaller-child', 'record-not-heap',
                      'remove-not-recorded', 'remove-not-max', 'wrong-leaf', 'missed-node']) {
    assert.ok(kinds.has(kind), `the class has no ${kind}`);
  }
});

test('each column sorts the rows, the files that were not reviewed last', async () => {
  const rows = await table();
  const reviewed = rows.filter((r) => r.length > 2);
  for (const [column, heading] of [[5, 'Greseli'], [3, 'Interschimbari'], [6, 'Pasi luati inapoi']]) {
    const up = [...reviewed].sort((a, b) => Number(a[column]) - Number(b[column]));
    await (await byName(s.page, heading, 'button')).click();
    const sorted = await table();
    assert.deepEqual(sorted.slice(0, reviewed.length).map((r) => Number(r[column])), up.map((r) => Number(r[column])));
    assert.ok(sorted.slice(reviewed.length).every((r) => r.length === 2));
    await (await byName(s.page, heading, 'button')).click();
    const down = await table();
    assert.deepEqual(down.slice(0, reviewed.length).map((r) => Number(r[column])),
                     up.map((r) => Number(r[column])).reverse());
  }
  // Sorting leaves the downloaded table in the files' order.
  const page = await downloadOf(s, async () => (await byName(s.page, 'Descarca tabelul', 'button')).click());
  assert.equal(page.bytes.toString('latin1'), tsv);
});

async function atLine(k) {
  await s.page.$eval('#playback-line', (e, v) => {
    e.value = String(v);
    e.dispatchEvent(new Event('input', { bubbles: true }));
  }, k);
  await within(60000, `playback at line ${k}`, s.page.evaluate(() => window.heaptreeTeacher.playbackSettled()));
}

// The session's first k lines, on its own tree: its tree lines wherever they stand.
async function assertShownAsReplayed(text, k, what) {
  const all = lines(text);
  const cut = all.filter((l, i) => i < k || /^file(-raw)?(\s|$)/.test(l)).join('\n');
  const native = replay(s.o.replay, `${cut}\nshot at.png\n`, path.join(s.work, `replay-${what}-${k}`));
  const png = fs.readFileSync(path.join(native.folder, 'at.png'));
  const difference = await canvasDifference(s.page, png);
  assert.equal(difference && describeDifference(difference), null, `${what} at line ${k}`);
}

test("a row opens the file's lines, heaptree-review's text and the session played back", async () => {
  for (const name of ['greseli.scenario', 'cu inapoi.scenario']) {
    const text = files.find(([n]) => n === name)[1];
    await (await byName(s.page, name, 'button')).click();
    const single = review([name]);
    assert.equal(await s.page.$eval('#review-text', (e) => e.textContent), single.stdout);
    assert.deepEqual(await s.page.$$eval('#review-lines li', (li) => li.map((l) => l.textContent)), lines(text));
    const count = lines(text).length;
    await within(60000, 'the whole session played', s.page.evaluate(() => window.heaptreeTeacher.playbackSettled()));
    await assertShownAsReplayed(text, count, name);
    for (const k of [1, 3, Math.floor(count / 2), count - 1]) {
      await atLine(k);
      await assertShownAsReplayed(text, k, name);
    }
  }
  // A jump to each mistake's line shows the session just after it.
  const text = files.find(([n]) => n === 'greseli.scenario')[1];
  await (await byName(s.page, 'greseli.scenario', 'button')).click();
  const mistakes = tsv.split('\n').filter((l) => l.startsWith('greseli.scenario\t') && !l.includes('\tsummary\t'));
  for (const line of mistakes) {
    const [, at, kind] = line.split('\t');
    await (await byName(s.page, `Greseala la linia ${at}: ${kind}`, 'button')).click();
    await within(60000, 'the jump', s.page.evaluate(() => window.heaptreeTeacher.playbackSettled()));
    assert.equal(await s.page.$eval('#playback-line', (e) => e.value), at);
    await assertShownAsReplayed(text, Number(at), 'greseli.scenario');
  }
});

test('a session the student ended by closing the program is judged up to its close', async () => {
  // heaptree-review itself cannot replay a session with a close line yet; its verdict on the
  // same session without the close (and what follows it) is what the page gives.
  const closed = 'file 4 1 3\ntool swap\nclick 500 50\nclick 260 150\nclose\nclick 740 150\n';
  const cut = 'file 4 1 3\ntool swap\nclick 500 50\nclick 260 150\n';
  fs.writeFileSync(path.join(folder, 'inchis.scenario'), closed);
  const dir = path.join(folder, 'cut');
  fs.mkdirSync(dir);
  fs.writeFileSync(path.join(dir, 'inchis.scenario'), cut);
  const expected = spawnSync(s.tool('heaptree-review'), ['--format', 'tsv', 'inchis.scenario'], { cwd: dir, encoding: 'latin1' });
  assert.equal(expected.status, 0, expected.stderr);
  await (await s.page.$('#review-files')).uploadFile(path.join(folder, 'inchis.scenario'));
  await within(60000, 'the review', s.page.waitForFunction(
    () => document.querySelectorAll('#review-table tbody tr').length === 1 &&
          !document.getElementById('review-table').hasAttribute('aria-busy'), { timeout: 0 }));
  const page = await downloadOf(s, async () => (await byName(s.page, 'Descarca tabelul', 'button')).click());
  assert.equal(page.bytes.toString('latin1'), expected.stdout);
  assert.deepEqual(requestsSinceOpen(s), [], 'the page asked a server after loading');
});

test('a review that takes a while shows its progress', async () => {
  // A computer twenty times slower: the review takes seconds.
  const cdp = await s.page.target().createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 20 });
  try {
    await s.page.evaluate(() => {
      const line = document.getElementById('review-progress-line');
      window.progressSeen = { shown: false, start: performance.now() };
      new MutationObserver(() => {
        if (!line.hidden) window.progressSeen.shown = { done: document.getElementById('review-progress').value };
      }).observe(line, { attributes: true });
    });
    const names = ['complet.scenario', 'scurt.scenario', 'greseli.scenario'];
    await (await s.page.$('#review-files')).uploadFile(...names.map((n) => path.join(folder, n)));
    await within(120000, 'the slow review', s.page.waitForFunction(
      (n) => document.querySelectorAll('#review-table tbody tr').length === n &&
             !document.getElementById('review-table').hasAttribute('aria-busy'), { timeout: 0 }, names.length));
    const seen = await s.page.evaluate(() => ({ ...window.progressSeen, took: performance.now() - window.progressSeen.start }));
    assert.ok(seen.took > 1000, `the slowed review took only ${seen.took} ms`);
    assert.ok(seen.shown, 'no progress shown');
    assert.ok(seen.shown.done < names.length, 'the progress showed only at the end');
    assert.equal(await s.page.$eval('#review-progress-line', (e) => e.hidden), true);
  } finally {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    await cdp.detach();
  }
});
