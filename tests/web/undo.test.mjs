// "Inapoi" after every step of the tools' scenarios, the Windows comparison's and the demo: each
// scenario is played in the page, then taken back step by step until there is nothing left to
// take back. Each press must take back exactly the student's last step, as heaptree-replay's
// states of the page's own session delimit it, and leave what heaptree-replay shows for the
// session cut just before that step; the lines taken back stay in the session as comments, and
// the session replays to what the page shows.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { nativeRun } from './lib/native.mjs';
import { button, enabled, labels, pressRestarting, session } from './lib/panel.mjs';
import { playScenario } from './lib/play.mjs';
import { joinLines, nativeAt, sessionLines, stepsOf, takenBackFrom, treeOf } from './lib/session_native.mjs';
import { site, source } from './lib/site.mjs';

const s = site();

const scenarios = [
  ...['tests/tools/scenarios', 'tests/windows/scenarios'].flatMap((dir) =>
    fs.readdirSync(path.join(source, dir)).filter((f) => f.endsWith('.scenario')).sort()
      .map((f) => path.join(dir, f))),
  'examples/demo.scenario',
];

// The page shows what heaptree-replay shows at the end of this session: the main window and the
// open box; or, where the program has ended there, the page's has too.
async function expectShown(native, what) {
  const person = s.person;
  if (native.png === null) {
    assert.notEqual((await person.end()).exitCode, null, `${what}: the program has ended natively, not in the page`);
    return;
  }
  await person.assertCanvas(native.png, what);
  const box = native.box ? [{ label: native.box.caption, modal: 'true', text: native.box.text }] : [];
  assert.deepEqual(await person.dialogs(), box, `${what}: the open box`);
}

for (const scenario of scenarios) {
  test(scenario, { timeout: 120000 }, async () => {
    const person = s.person;
    const played = nativeRun(s.o, path.join(source, scenario));
    try {
      await playScenario(person, played, s.server.url, { finish: false });
    } finally {
      fs.rmSync(played.folder, { recursive: true, force: true });
    }
    let text = await session(person);
    const whole = nativeAt(s.o.replay, text);
    const steps = stepsOf(text, whole);
    for (const step of steps.reverse()) {
      const what = `Inapoi on the step of line ${step.start}`;
      const undo = await button(person, labels.undo);
      assert.ok(await enabled(undo), `${what}: the button is disabled`);
      await pressRestarting(person, labels.undo, undo);
      const now = await session(person);
      const before = sessionLines(text);
      const taken = sessionLines(now).filter((l, i) => l.text !== before[i]?.text).map((l) => l.n);
      assert.deepEqual(taken, step.lines, `${what}: the lines taken back`);
      assert.equal(now, takenBackFrom(text, step.start), `${what}: the session`);
      await expectShown(nativeAt(s.o.replay, joinLines(before.filter((l) => l.n < step.start))),
                        `${what}, against the session cut before it`);
      text = now;
    }
    assert.equal(await enabled(await button(person, labels.undo)), false,
                 'Inapoi is enabled with no step left to take back');
    // What is left replays to what the page shows; with every step taken back, that is the tree
    // the program started with.
    const left = nativeAt(s.o.replay, text);
    await expectShown(left, 'the session left, replayed');
    if (left.png !== null && whole.start !== null) {
      const last = [...left.after.values()].at(-1) ?? left.start;
      assert.deepEqual(treeOf(last), treeOf(whole.start), 'with every step taken back');
    }
  });
}
