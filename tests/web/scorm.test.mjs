// The SCORM 1.2 package in a platform: scorm-again (the platform's side of the API) hosts
// window.API in a page, the unpacked package runs in a frame over the whole of it, and what the
// platform is told is checked against the native tools: the tree heaptree-exercise makes for the
// student's id, heaptree-solve's answer, heaptree-review's mistakes, heaptree-replay's pictures.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { launch, Person, within } from './lib/browser.mjs';
import { plan, replay, tempFolder } from './lib/native.mjs';
import { siteOptions } from './lib/options.mjs';
import { serve } from './lib/server.mjs';

const o = siteOptions();
const built = path.dirname(path.resolve(o.site));
const tools = path.dirname(o.replay);
const require = createRequire(import.meta.url);
const scormAgain = require.resolve('scorm-again/scorm12');

const siteModule = (name) => import(pathToFileURL(path.join(o.site, name)).href);
const { unzipSync } = await siteModule('fflate.js');
const { scormPackage } = await siteModule('scorm_package.js');

// The README's seed of a student's tree: FNV-1a, 64 bits, over the id's UTF-8 bytes.
function studentSeed(id) {
  let hash = 14695981039346656037n;
  for (const byte of Buffer.from(id, 'utf8')) hash = ((hash ^ BigInt(byte)) * 1099511628211n) % (1n << 64n);
  return hash;
}

// The README's score and status.
function score({ complete, ascending, mistakes }) {
  const kept = Math.max(0, 100 - 10 * mistakes.length);
  return complete && ascending ? kept : Math.min(50, kept);
}
function lessonStatus(r) {
  if (!r.complete) return 'incomplete';
  return r.ascending && score(r) >= 70 ? 'passed' : 'failed';
}

// The host: the API made before the frame loads, from the kept data in the address (?kept=JSON),
// refusing LMSCommit when ?refuse=1.
const host = `<!doctype html>
<html><head><meta charset="utf-8"><title>platforma</title>
<style>html, body { margin: 0; height: 100%; } iframe { position: fixed; left: 0; top: 0; width: 100%; height: 100%; border: 0; }</style>
<script src="scorm12.js"></script>
<script>
  const params = new URLSearchParams(location.search);
  window.API = new Scorm12API({ autocommit: false, logLevel: 5 });
  window.API.loadFromJSON(JSON.parse(params.get('kept') || '{}').cmi || {});
  // Every value the page sets, as it sets it.
  window.sets = [];
  const setValue = window.API.LMSSetValue.bind(window.API);
  window.API.LMSSetValue = (element, value) => {
    window.sets.push([element, value]);
    return setValue(element, value);
  };
  if (params.get('refuse') === '1') {
    let refused = false;
    const lastError = window.API.LMSGetLastError.bind(window.API);
    window.API.LMSCommit = () => { refused = true; return 'false'; };
    window.API.LMSGetLastError = () => (refused ? ((refused = false), '101') : lastError());
  }
  window.cmi = () => JSON.parse(JSON.stringify(window.API.cmi));
</script></head>
<body><iframe id="sco" title="exercitiu"></iframe>
<script>document.getElementById('sco').src = params.get('folder') + '/' + params.get('launch');</script>
</body></html>
`;

let session, server, work, launchHref, zipNames;
const packages = {};

function unpack(bytes, folder) {
  const files = unzipSync(bytes);
  for (const [name, data] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(path.join(folder, name)), { recursive: true });
    fs.writeFileSync(path.join(folder, name), data);
  }
  return files;
}

const readSite = async (name) => {
  const file = path.join(o.site, name);
  return fs.existsSync(file) ? new Uint8Array(fs.readFileSync(file)) : null;
};

before(async () => {
  work = tempFolder('scorm');
  fs.writeFileSync(path.join(work, 'host.html'), host);
  fs.copyFileSync(scormAgain, path.join(work, 'scorm12.js'));
  const built12 = fs.readFileSync(path.join(built, 'heaptree-scorm12.zip'));
  const files = unpack(built12, path.join(work, 'pkg'));
  zipNames = Object.keys(files);
  const manifest = new TextDecoder().decode(files['imsmanifest.xml']);
  launchHref = /adlcp:scormtype="sco"[^>]*\bhref="([^"]+)"/.exec(manifest)[1].replaceAll('&amp;', '&');
  packages.built = built12;
  // A 63-node package made by the same module, for the largest session.
  packages.big = await scormPackage({ perStudent: true, nodes: 63 }, readSite);
  const big = unpackedLaunch(packages.big);
  unpack(packages.big, path.join(work, 'pkg63'));
  packages.bigLaunch = big;
  server = await serve(work);
  session = await launch();
});
after(async () => {
  await session?.close();
  await server?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

function unpackedLaunch(bytes) {
  const manifest = new TextDecoder().decode(unzipSync(bytes)['imsmanifest.xml']);
  return /adlcp:scormtype="sco"[^>]*\bhref="([^"]+)"/.exec(manifest)[1].replaceAll('&amp;', '&');
}

// The student's page in the frame, as a Person: the frame fills the page from its corner, so its
// points are the page's.
async function openInPlatform({ kept = {}, refuse = false, folder = 'pkg', launchAt = launchHref } = {}) {
  const page = await session.browser.newPage();
  page.on('pageerror', (e) => { page.errors = (page.errors ?? []).concat(`${e.name}: ${e.message}`); });
  const requested = new Set();
  page.on('request', (r) => {
    const p = new URL(r.url()).pathname;
    if (p.startsWith(`/${folder}/`)) requested.add(decodeURIComponent(p.slice(folder.length + 2)));
  });
  const query = new URLSearchParams({ kept: JSON.stringify(kept), launch: launchAt, folder, refuse: refuse ? '1' : '0' });
  await within(30000, 'the platform page', page.goto(`${server.url}host.html?${query}`, { waitUntil: 'load' }));
  const frame = await within(30000, 'the frame', (async () => {
    for (;;) {
      const f = page.frames().find((x) => x.url().includes(`/${folder}/`));
      if (f) return f;
      await new Promise((r) => setTimeout(r, 50));
    }
  })());
  await within(30000, 'window.heaptreePage', frame.waitForFunction(() => window.heaptreePage, { timeout: 0 }));
  const view = {
    evaluate: frame.evaluate.bind(frame),
    waitForFunction: frame.waitForFunction.bind(frame),
    $eval: frame.$eval.bind(frame),
    $$eval: frame.$$eval.bind(frame),
    $: frame.$.bind(frame),
    get errors() { return page.errors; },
    set errors(v) { page.errors = v; },
  };
  const cdp = await page.target().createCDPSession();
  const person = new Person(view, cdp, 1);
  person.dpr = await frame.evaluate(() => devicePixelRatio);
  person.epoch = Date.now() / 1000;
  await person.started(null, 'the page in the platform');
  return { page, frame, person, requested };
}

// Leaves the student's page as a student does: the frame goes elsewhere.
async function leave(p) {
  await p.page.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
  await p.page.waitForFunction(() => !document.getElementById('sco').contentWindow.heaptreePage);
  const cmi = await p.page.evaluate(() => window.cmi());
  const finished = await p.page.evaluate(() => window.API.isTerminated());
  const sets = await p.page.evaluate(() => window.sets);
  await p.page.close();
  return { cmi, finished, sets };
}

function exerciseTree(nodes, seed) {
  return execFileSync(path.join(tools, 'heaptree-exercise'), ['--nodes', String(nodes), '--seed', String(seed)],
                      { stdio: ['ignore', 'pipe', 'ignore'] }).toString();
}

function answerFor(treeText) {
  const file = path.join(work, `tree-${Date.now()}-${Math.random()}.in`);
  fs.writeFileSync(file, treeText);
  const text = execFileSync(path.join(tools, 'heaptree-solve'), [file]).toString();
  const scenario = file.replace(/\.in$/, '.scenario');
  fs.writeFileSync(scenario, text);
  return { text, steps: plan(o.plan, scenario).steps };
}

// Presses the plan's input lines as a person, each a second after the last.
async function press(person, steps) {
  for (const step of steps) {
    if (!step.input) continue;
    person.wait(1000);
    switch (step.command) {
      case 'click': await person.click(step.x, step.y); break;
      case 'rclick': await person.click(step.x, step.y, 'right'); break;
      case 'tool': case 'verify': case 'record': case 'result': await person.click(step.x, step.y); break;
      case 'ok': await person.key('Enter'); break;
      default: throw new Error(`no press for ${step.command}`);
    }
    await person.idle(`line ${step.line}`);
  }
}

// The tree lines of the session the page keeps: the tree it started on.
async function sessionTree(person) {
  const text = await person.page.evaluate(() => window.heaptreePage.session());
  return text.split('\n').filter((l) => l.startsWith('file')).join('\n');
}

function review(sessionText) {
  const file = path.join(work, `review-${Date.now()}.scenario`);
  fs.writeFileSync(file, sessionText, 'latin1');
  const out = execFileSync(path.join(tools, 'heaptree-review'), [file]).toString();
  const mistakes = [...out.matchAll(/^linia (\d+): .* -- greseala ([a-z-]+):/gm)].map((m) => ({ kind: m[2], line: Number(m[1]) }));
  const summary = /sortare completa (da|nu), rezultat crescator (da|nu)/.exec(out);
  return { complete: summary[1] === 'da', ascending: summary[2] === 'da', mistakes };
}

// What Moodle refuses, whatever scorm-again lets through: in every value the page set.
function checkReport({ cmi, sets }) {
  const raw = Number(cmi.core.score.raw);
  assert.ok(raw >= 0 && raw <= 100, `score ${cmi.core.score.raw}`);
  assert.equal(cmi.core.score.min, '0');
  assert.equal(cmi.core.score.max, '100');
  const times = sets.filter(([e]) => e === 'cmi.core.session_time');
  assert.ok(times.length > 0, 'no session_time');
  for (const [element, value] of sets) {
    if (element === 'cmi.core.score.raw') assert.ok(/^\d+$/.test(value) && Number(value) <= 100, `score ${value}`);
    if (element === 'cmi.core.session_time') assert.match(value, /^\d{4}:\d{2}:\d{2}\.\d{2}$/);
    if (/^cmi\.interactions\.\d+\.id$/.test(element)) assert.match(value, /^[A-Za-z0-9_.-]+$/, 'an interaction id');
  }
}

function interactions(cmi) {
  const list = cmi.interactions.childArray ?? Object.values(cmi.interactions).filter((v) => v && v.id !== undefined);
  return list.map((i) => ({ id: i.id, type: i.type, student_response: i.student_response, result: i.result }));
}

const id1 = 'elev-1';

test('the manifest: what Moodle reads, and only the files the page loads', async () => {
  const manifest = new TextDecoder().decode(unzipSync(packages.built)['imsmanifest.xml']);
  assert.match(manifest, /<schemaversion>1\.2<\/schemaversion>/);
  assert.match(manifest, /xmlns:adlcp="http:\/\/www\.adlnet\.org\/xsd\/adlcp_rootv1p2"/);
  const scos = [...manifest.matchAll(/<resource\b([^>]*)>/g)].filter((m) => /\badlcp:scormtype="sco"/.test(m[1]));
  assert.equal(scos.length, 1, 'one SCO');
  const identifier = /\bidentifier="([^"]+)"/.exec(scos[0][1])[1];
  assert.match(manifest, new RegExp(`<item\\b[^>]*identifierref="${identifier}"`));
  assert.ok(zipNames.includes(launchHref.split('?')[0]), `the launch ${launchHref} is in the package`);
  assert.match(launchHref, /[?&]noduri=12(&|$)/);
  assert.match(launchHref, /[?&]mod=exersare(&|$)/);
  const listed = [...manifest.matchAll(/<file href="([^"]+)"/g)].map((m) => m[1]).sort();
  assert.deepEqual(listed, zipNames.filter((n) => n !== 'imsmanifest.xml').sort(), 'the files listed are the files packed');
  // The same settings, the same bytes.
  assert.deepEqual(Buffer.from(await scormPackage({ perStudent: true, nodes: 12 }, readSite)), packages.built);
  // What the page loads in the platform is what the package holds.
  const p = await openInPlatform({ kept: { cmi: { core: { student_id: id1 } } } });
  await p.page.close();
  assert.deepEqual([...p.requested].map((r) => r.split('?')[0]).sort(),
                   zipNames.filter((n) => n !== 'imsmanifest.xml').sort());
});

test('two student ids get their own trees, heaptree-exercise\'s for the seed of each', async () => {
  const trees = [];
  for (const id of [id1, 'Popescu Ion']) {
    const p = await openInPlatform({ kept: { cmi: { core: { student_id: id } } } });
    const expected = exerciseTree(12, studentSeed(id));
    const lines = await sessionTree(p.person);
    await p.page.close();
    assert.equal(lines, `file-raw ${expected.trimEnd()}`, `the tree for ${id}`);
    trees.push(lines);
  }
  assert.notEqual(trees[0], trees[1]);
});

test('a package of one tree for everyone, as a test: the page gets the tree and offers no help', async () => {
  const bytes = await scormPackage({ perStudent: false, tree: '5 3 8 9', test: true }, readSite);
  unpack(bytes, path.join(work, 'pkg-all'));
  for (const id of [id1, 'elev-2']) {
    const p = await openInPlatform({ kept: { cmi: { core: { student_id: id } } }, folder: 'pkg-all', launchAt: unpackedLaunch(bytes) });
    assert.equal(await sessionTree(p.person), 'file-raw 5 3 8 9', `the tree for ${id}`);
    const buttons = await p.frame.$$eval('button', (all) => all.map((b) => b.textContent.trim()));
    assert.ok(buttons.includes('Inapoi') && !buttons.includes('Indiciu') && !buttons.includes('Arata solutia'),
              `buttons: ${buttons.join(', ')}`);
    await p.page.close();
  }
});

test('a careful session (heaptree-solve\'s answer) scores 100 and passes', { timeout: 180000 }, async () => {
  const p = await openInPlatform({ kept: { cmi: { core: { student_id: id1 } } } });
  const answer = answerFor(exerciseTree(12, studentSeed(id1)));
  await press(p.person, answer.steps);
  const atResult = await p.page.evaluate(() => window.cmi());
  assert.equal(atResult.core.score.raw, '100', 'reported at "Vezi rezultat"');
  assert.equal(atResult.core.lesson_status, 'passed');
  const left = await leave(p);
  const { cmi, finished } = left;
  checkReport(left);
  assert.equal(cmi.core.score.raw, '100');
  assert.equal(cmi.core.lesson_status, 'passed');
  assert.deepEqual(interactions(cmi), []);
  assert.ok(finished, 'LMSFinish when the page is left');
});

test('a session with mistakes: the rule\'s score, failed, one interaction a mistake', { timeout: 180000 }, async () => {
  const p = await openInPlatform({ kept: { cmi: { core: { student_id: id1 } } } });
  const answer = answerFor(exerciseTree(12, studentSeed(id1)));
  const controls = Object.fromEntries(answer.steps.filter((s) => s.control).map((s) => [s.control, s]));
  // The remove tool pressed on the root four times: refused each time (a box to answer), the
  // tree unchanged, so the answer still sorts it afterwards.
  const wrong = [{ command: 'tool', input: true, x: controls.remove.x, y: controls.remove.y, line: 0 }];
  for (let i = 0; i < 4; ++i) {
    wrong.push({ command: 'click', input: true, x: 500, y: 50, line: 0 }, { command: 'ok', input: true, line: 0 });
  }
  await press(p.person, wrong);
  await press(p.person, answer.steps);
  const text = await p.person.page.evaluate(() => window.heaptreePage.session());
  const left = await leave(p);
  const { cmi } = left;
  checkReport(left);
  const judged = review(text);
  assert.equal(judged.mistakes.length, 4);
  assert.equal(cmi.core.score.raw, String(score(judged)));
  assert.equal(cmi.core.lesson_status, lessonStatus(judged));
  assert.equal(cmi.core.lesson_status, 'failed');
  assert.deepEqual(interactions(cmi), judged.mistakes.map((m) => ({
    id: `greseala-${m.kind}-linia-${m.line}`, type: 'performance', student_response: m.kind, result: 'wrong',
  })));
});

test('a session left halfway goes on, in the same picture, from the data the platform kept', { timeout: 180000 }, async () => {
  const p = await openInPlatform({ kept: { cmi: { core: { student_id: id1 } } } });
  const answer = answerFor(exerciseTree(12, studentSeed(id1)));
  const inputs = answer.steps.filter((s) => s.input);
  const half = inputs.slice(0, Math.floor(inputs.length / 2));
  await press(p.person, half);
  const text = await p.person.page.evaluate(() => window.heaptreePage.session());
  const first = await leave(p);
  assert.equal(first.cmi.core.lesson_status, 'incomplete');
  const kept = first.cmi.suspend_data;
  assert.ok(kept.length > 0 && kept.length <= 4096);
  const native = replay(o.replay, Buffer.from(text + '\nshot final.png\n', 'latin1'), path.join(work, 'half'));
  const again = await openInPlatform({ kept: { cmi: { core: { student_id: id1, entry: 'resume' }, suspend_data: kept } } });
  await again.person.assertCanvas(fs.readFileSync(path.join(native.folder, 'final.png')), 'opened again');
  // And it goes on to the end, the answer's second half: a full sort.
  await press(again.person, answer.steps.filter((s) => s.input && !half.includes(s)));
  const { cmi } = await leave(again);
  assert.equal(cmi.core.lesson_status, 'passed');
  assert.equal(cmi.core.score.raw, '100');
});

test('a whole 63-node session fits suspend_data and comes back exactly', { timeout: 180000 }, async () => {
  const folder = 'pkg63';
  const p = await openInPlatform({ kept: { cmi: { core: { student_id: id1 } } }, folder, launchAt: packages.bigLaunch });
  const answer = answerFor(exerciseTree(63, studentSeed(id1)));
  // The answer without its last ok: the result box stays open, as the student leaves it.
  const played = answer.text.replace(/ok\n$/, '');
  await p.person.restart('the answer played', () => p.person.page.evaluate((t) => window.heaptreePage.startFrom(t), played));
  const { cmi } = await leave(p);
  assert.ok(cmi.suspend_data.length <= 4096, `suspend_data of ${cmi.suspend_data.length} characters`);
  const native = replay(o.replay, Buffer.from(played + '\nshot final.png\n', 'latin1'), path.join(work, 'big'));
  const again = await openInPlatform({ kept: { cmi: { core: { student_id: id1, entry: 'resume' }, suspend_data: cmi.suspend_data } }, folder, launchAt: packages.bigLaunch });
  await again.person.assertCanvas(fs.readFileSync(path.join(native.folder, 'final.png')), 'the 63-node session back');
  await again.page.close();
});

test('random sessions come back from suspend_data to heaptree-replay\'s picture', { timeout: 240000 }, async () => {
  const tree = exerciseTree(12, studentSeed(id1));
  const answer = answerFor(tree);
  const controls = answer.steps.filter((s) => s.control);
  const nodes = answer.steps.filter((s) => s.command === 'click');
  let seed = 7;
  const random = (n) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % n;
  };
  for (let round = 0; round < 3; ++round) {
    const lines = [`file-raw ${tree.trimEnd()}`];
    for (let i = 0; i < 80; ++i) {
      const kind = random(7);
      if (kind === 0) {
        const c = controls[random(controls.length)];
        lines.push(`click ${c.x} ${c.y}`);
      } else if (kind <= 3) {
        // Near a node: within its reach (the centre or not) or just beyond it.
        const n = nodes[random(nodes.length)];
        lines.push(`click ${n.x + random(61) - 30} ${n.y + random(61) - 30}`);
      } else if (kind === 4) {
        lines.push(`click ${random(1100)} ${random(500)}`);
      } else if (kind === 5) {
        lines.push(`${random(2) ? 'rclick' : 'dblclick'} ${random(1100)} ${random(500)}`);
      } else {
        lines.push('ok');
      }
    }
    const text = lines.join('\n') + '\n';
    const p = await openInPlatform({ kept: { cmi: { core: { student_id: id1 } } } });
    await p.person.restart('a random session', () => p.person.page.evaluate((t) => window.heaptreePage.startFrom(t), text));
    const native = replay(o.replay, Buffer.from(text + 'shot final.png\n', 'latin1'), path.join(work, `random-${round}`));
    await p.person.assertCanvas(fs.readFileSync(path.join(native.folder, 'final.png')), `random session ${round} played`);
    const left = await leave(p);
    checkReport(left);
    const { cmi } = left;
    const again = await openInPlatform({ kept: { cmi: { core: { student_id: id1, entry: 'resume' }, suspend_data: cmi.suspend_data } } });
    await again.person.assertCanvas(fs.readFileSync(path.join(native.folder, 'final.png')), `random session ${round} back`);
    await again.page.close();
  }
});

test('a call the platform refuses is told once, and the exercise goes on', { timeout: 120000 }, async () => {
  const p = await openInPlatform({ kept: { cmi: { core: { student_id: id1 } } }, refuse: true });
  const answer = answerFor(exerciseTree(12, studentSeed(id1)));
  const first = answer.steps.filter((s) => s.input).slice(0, 6);
  // Refused from the first step on: told by then, and never again (a status line read out anew at
  // every step would drown the exercise).
  await p.frame.evaluate(() => {
    window.statusChanges = 0;
    new MutationObserver((changes) => { window.statusChanges += changes.length; })
      .observe(document.getElementById('platform-status'), { childList: true, characterData: true, subtree: true, attributes: true });
  });
  await press(p.person, first);
  assert.equal(await p.frame.evaluate(() => window.statusChanges), 0, 'the refusal told again');
  const told = await p.frame.$$eval('[role="status"]', (all) => all.filter((e) => e.checkVisibility()).map((e) => e.textContent));
  const refusals = told.filter((t) => /refuzat/.test(t));
  assert.equal(refusals.length, 1, `status lines: ${JSON.stringify(told)}`);
  assert.match(refusals[0], /LMSCommit/);
  const text = await p.person.page.evaluate(() => window.heaptreePage.session());
  const native = replay(o.replay, Buffer.from(text + '\nshot final.png\n', 'latin1'), path.join(work, 'refused'));
  await p.person.assertCanvas(fs.readFileSync(path.join(native.folder, 'final.png')), 'after the refused calls');
  await p.page.close();
});
