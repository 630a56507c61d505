// "Raspunsul model": the answer downloaded is heaptree-solve's, byte for byte, for a tree file of
// the same bytes (Pemrak.in, the name the answer quotes), typed or taken from the class table; a
// tree the program cannot show has none.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { within } from './lib/browser.mjs';
import { byName, downloadOf, requestsSinceOpen, teacherSite } from './lib/teacher.mjs';

const s = teacherSite();

function solve(text) {
  fs.writeFileSync(path.join(s.work, 'Pemrak.in'), text);
  return spawnSync(s.tool('heaptree-solve'), [], { cwd: s.work, encoding: 'latin1' });
}

// The comment the player shows with the answer's first step: the last before its first press.
function firstComment(answer) {
  const all = answer.split('\n');
  const press = all.findIndex((l) => l !== '' && !l.startsWith('#') && !/^file/.test(l));
  return all.slice(0, press).filter((l) => l.startsWith('#')).at(-1).replace(/^#\s*/, '');
}

async function typeTree(text) {
  const field = await byName(s.page, 'Arborele (valorile in ordinea nivelurilor)', 'textbox');
  await field.evaluate((e, t) => { e.value = t; }, text);
}

async function answerShown() {
  await within(60000, 'the model answer', s.page.waitForFunction(() => {
    const log = document.getElementById('log');
    return log.children.length > 0;
  }, { timeout: 0 }));
}

const trees = ['4 10 3 5 1 8 14 2 9 7 12 6', '-3 99 7 7', '8 8 1', '5', ''];

test("the downloaded answer is heaptree-solve's for the same tree file", async () => {
  for (const tree of trees) {
    await typeTree(tree);
    await s.page.$eval('#log', (e) => e.replaceChildren());
    await (await byName(s.page, 'Arata raspunsul model', 'button')).click();
    await answerShown();
    const native = solve(tree);
    assert.equal(native.status, 0, native.stderr);
    const page = await downloadOf(s, async () => (await byName(s.page, 'Descarca raspunsul model', 'button')).click());
    assert.equal(page.bytes.toString('latin1'), native.stdout, `tree "${tree}"`);
    // The log shows the comments before the first press with it, the step's own last.
    assert.equal(await s.page.$$eval('#log li', (l) => l.at(-1).textContent), firstComment(native.stdout));
  }
});

test('a tree the program cannot show has no answer to download', async () => {
  const tall = Array.from({ length: 64 }, (_, i) => i).join(' ');
  assert.equal(solve(tall).status, 1);
  await typeTree(tall);
  await s.page.$eval('#log', (e) => e.replaceChildren());
  await (await byName(s.page, 'Arata raspunsul model', 'button')).click();
  await answerShown();
  assert.match(await s.page.$eval('#log li', (e) => e.textContent), /nu are un raspuns model/);
  assert.equal(await s.page.$eval('#model-download', (e) => e.disabled), true);
});

test("a student's tree from the class table gets its answer", async () => {
  await (await byName(s.page, 'Fa exercitiile', 'button')).click();
  await within(30000, 'the class table', s.page.waitForFunction(
    () => document.querySelectorAll('#class-table tbody tr').length > 1, { timeout: 0 }));
  const tree = await s.page.$eval('#class-table tbody tr:nth-child(2) td:nth-child(2)', (e) => e.textContent);
  await s.page.$eval('#log', (e) => e.replaceChildren());
  await (await byName(s.page, 'Raspunsul model pentru elevul 2', 'button')).click();
  await answerShown();
  assert.equal(await s.page.$eval('#model-tree', (e) => e.value), tree);
  const page = await downloadOf(s, async () => (await byName(s.page, 'Descarca raspunsul model', 'button')).click());
  assert.equal(page.bytes.toString('latin1'), solve(tree).stdout);
  assert.deepEqual(requestsSinceOpen(s), [], 'the page asked a server after loading');
});
