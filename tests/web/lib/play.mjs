// A scenario played in the page as heaptree-replay plays it natively, checked after every line:
// the main window's pixels against heaptree-replay's shot of the same moment, an open box's name
// and description against the transcript's box line, and at the end the end line against the
// exit code. Beeps cannot be seen from outside the page, so they are not compared.

import { describeDifference, fitsTreeParameter, selectors, treeQuery } from './browser.mjs';

// What the page should show after a line; throws naming the line at the first difference.
async function check(person, native, line, expectedBox) {
  const where = line === 0 ? 'at the start' : `after line ${line}`;
  const png = native.shot(line);
  if (png === null) {
    // heaptree-replay took no shot: the program had ended by then.
    const end = await person.end();
    if (end.exitCode === null) throw new Error(`${where}: the program has ended natively, not in the page`);
    return false;
  }
  const difference = await person.compareCanvas(png);
  if (difference) throw new Error(`${where}: ${describeDifference(difference)}`);
  const dialogs = await person.dialogs();
  const shown = dialogs.map((d) => `"${d.label}" "${d.text}" (aria-modal=${d.modal})`);
  const wanted = expectedBox ? [`"${expectedBox.caption}" "${expectedBox.text}" (aria-modal=true)`] : [];
  if (shown.join('; ') !== wanted.join('; ')) {
    throw new Error(`${where}: open boxes in the page [${shown.join('; ')}], in the transcript ` +
                    `[${wanted.join('; ')}]`);
  }
  return true;
}

// finish: as heaptree-replay ends a scenario, the program closed at the end; else it is left as the
// scenario's last line leaves it.
export async function playScenario(person, native, baseUrl, { finish = true } = {}) {
  const { plan } = native;
  if (plan.treeFile !== null && !fitsTreeParameter(plan.treeFile)) {
    throw new Error('a tree file that is not text cannot go through ?tree=');
  }
  // A scenario without a tree file is played with an empty one: the page always has a file.
  await person.goto(baseUrl + 'index.html' + treeQuery(plan.treeFile ?? Buffer.alloc(0)));
  let box = null;  // the box the transcript has open
  let running = await check(person, native, 0, box);
  let firstInput = true;
  // Presses take turns over the device pixels that show a client pixel, first to last.
  let presses = 0;
  const press = (x, y, button = 'left', clickCount = 1) => {
    const k = presses++ % Math.floor(person.dpr);
    return person.click(x, y, button, clickCount, [k, k]);
  };
  for (const step of plan.steps) {
    if (!running) break;
    if (step.input) {
      if (!firstInput) person.wait(plan.inputGap);
      firstInput = false;
    }
    switch (step.command) {
      case 'click': await press(step.x, step.y); break;
      case 'rclick': await press(step.x, step.y, 'right'); break;
      case 'dblclick':
        await press(step.x, step.y);
        person.wait(100);
        await press(step.x, step.y, 'left', 2);
        break;
      case 'tool': case 'verify': case 'record': case 'result':
        await press(step.x, step.y);
        break;
      case 'ok': await person.key('Enter'); break;
      case 'close': await person.pressElement(selectors.closeBox); break;
      case 'wait': person.wait(step.milliseconds); break;
      default: break;  // state and shot: looks, not input
    }
    await person.idle(`line ${step.line}`);
    if (step.command === 'ok') box = null;
    const opened = native.boxes.get(step.line) ?? [];
    if (opened.length > 0) box = opened[opened.length - 1];
    running = await check(person, native, step.line, box);
  }
  if (finish) await finishAsReplay(person, native);
  const errors = await person.takeErrors();
  if (errors.length > 0) throw new Error(`uncaught in the page: ${errors.join('; ')}`);
}

// As heaptree-replay ends a scenario: an open box answered with Enter, then the close box.
async function finishAsReplay(person, native) {
  let end = await person.end();
  if (end.exitCode === null) {
    if ((await person.dialogs()).length > 0) {
      await person.key('Enter');
      await person.idle('the last box answered');
    }
    await person.pressElement(selectors.closeBox);
    await person.idle('the close box at the end');
    end = await person.end();
  }
  if (end.exitCode !== native.exitCode) {
    throw new Error(`heaptreePage.exitCode is ${end.exitCode}, heaptree-replay's exit ${native.exitCode}`);
  }
  if (!end.endShown || end.endCode !== native.exitCode) {
    throw new Error(`the end line ${end.endShown ? `says code ${end.endCode}` : 'is not shown'}, ` +
                    `heaptree-replay's exit ${native.exitCode}`);
  }
}
