// "Pachet pentru platforma scolii": the package the teacher's page makes for its settings is, byte
// for byte, the one the build's packaging module makes from the site folder for the same
// settings; a setting out of range is refused in words and downloads nothing.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { byName, downloadOf, teacherSite } from './lib/teacher.mjs';

const s = teacherSite();

async function packaged(settings) {
  const { scormPackage } = await import(pathToFileURL(path.join(s.o.site, 'scorm_package.js')).href);
  const read = (name) => {
    const file = path.join(s.o.site, name);
    return fs.existsSync(file) ? new Uint8Array(fs.readFileSync(file)) : null;
  };
  return Buffer.from(await scormPackage(settings, read));
}

async function choose(settings) {
  await s.page.evaluate((c) => {
    const form = document.getElementById('platform-package');
    form.querySelector(`input[name="package-trees"][value="${c.perStudent ? 'per-student' : 'everyone'}"]`).click();
    form.querySelector(`input[name="package-mod"][value="${c.test ? 'test' : 'exersare'}"]`).click();
    form.querySelector('#package-nodes').value = String(c.nodes);
    form.querySelector('#package-tree').value = c.tree;
  }, settings);
}

const cases = [
  { name: 'one tree per student, practice', settings: { perStudent: true, nodes: 12, tree: '', test: false } },
  { name: 'one tree per student of 63 nodes, a test', settings: { perStudent: true, nodes: 63, tree: '', test: true } },
  { name: 'the same tree for everyone, a test', settings: { perStudent: false, nodes: 12, tree: '8 8 1', test: true } },
];

for (const c of cases) {
  test(`the package for ${c.name} is the build's for the same settings`, async () => {
    await choose(c.settings);
    const button = await byName(s.page, 'Descarca pachetul', 'button');
    const got = await downloadOf(s, () => button.click());
    assert.equal(got.name, 'heaptree-scorm12.zip');
    const wanted = await packaged(c.settings);
    assert.ok(got.bytes.equals(wanted), `the page's package (${got.bytes.length} bytes) differs from ` +
              `the module's (${wanted.length} bytes)`);
  });
}

test('a count of nodes out of range is refused in words', async () => {
  await choose({ perStudent: true, nodes: 64, tree: '', test: false });
  await (await byName(s.page, 'Descarca pachetul', 'button')).click();
  const status = await s.page.$eval('#package-status', (e) => e.textContent);
  assert.match(status, /intre 1 si 63/);
});
