// The panel beside the program's window as a person meets it: its controls found by role and
// accessible name in the accessibility tree (hidden ones are not there), pressed with real
// presses; and a student who presses the program's nodes and controls where heaptree-replay
// presses them, a second apart.

import fs from 'node:fs';
import path from 'node:path';
import { canvasPlacement, selectors, within } from './browser.mjs';
import { plan, tempFolder } from './native.mjs';

export const labels = {
  undo: 'Inapoi',
  startOver: 'De la capat',
  hint: 'Indiciu',
  solution: 'Arata solutia',
  mistakes: 'Arata greselile',
  pause: 'Pauza',
  resume: 'Continua',
  next: 'Pasul urmator',
  back: 'Inapoi la exercitiul meu',
  yes: 'Da, de la capat',
  no: 'Renunta',
};

// The one element of this role and accessible name, or null; two of them fail.
export async function find(person, role, name) {
  const query = name === undefined ? `::-p-aria([role="${role}"])`
                                   : `::-p-aria([name="${name}"][role="${role}"])`;
  const all = await person.page.$$(query);
  if (all.length > 1) throw new Error(`${all.length} elements of role ${role} named "${name}"`);
  return all[0] ?? null;
}

export async function button(person, name) {
  const b = await find(person, 'button', name);
  if (!b) throw new Error(`no button "${name}"`);
  return b;
}

export async function enabled(handle) {
  return handle.evaluate((e) => !e.disabled);
}

// Scrolled into view as a person scrolls to it: the panel lies below the program's window on a
// screen too narrow for both side by side.
export async function scrollTo(handle) {
  await handle.evaluate((e) => e.scrollIntoView({ block: 'nearest', inline: 'nearest' }));
}

// A real press on the centre of an element.
export async function pressHandle(person, handle) {
  await scrollTo(handle);
  const box = await handle.boundingBox();
  if (!box) throw new Error('the element to press is not shown');
  person.wait(1000);
  await person.pressAt(box.x + box.width / 2, box.y + box.height / 2);
}

export async function press(person, name) {
  const b = await button(person, name);
  if (!(await enabled(b))) throw new Error(`"${name}" is disabled`);
  await pressHandle(person, b);
}

// Presses a panel button that starts the program again (Inapoi, a confirmed start over, the way
// back from the model answer) and waits for the new start.
export async function pressRestarting(person, name, handle = null) {
  const b = handle ?? await button(person, name);
  await person.restart(`"${name}"`, () => pressHandle(person, b));
}

export async function session(person) {
  return person.page.evaluate(() => window.heaptreePage.session());
}

// The program started again on the same tree, going on from this session (as an undo does).
export async function startFrom(person, text) {
  await person.restart('startFrom', () => person.page.evaluate((t) => window.heaptreePage.startFrom(t), text));
}

// The main window's pixels as a PNG, to compare with later.
export async function canvasPng(person) {
  const url = await person.page.$eval('#desktop div.window[role="application"] canvas.client',
                                      (c) => c.toDataURL('image/png'));
  return Buffer.from(url.slice(url.indexOf(',') + 1), 'base64');
}

// The items of the role="log" list: [{text, mistake}]. The page hides the log while it is empty.
export async function logItems(person) {
  const log = await find(person, 'log');
  if (!log) {
    const hidden = await person.page.$$eval('[role="log"]', (all) => all.map((l) => l.children.length));
    if (hidden.length !== 1 || hidden[0] !== 0) {
      throw new Error(`no role="log" element for assistive technology; in the document: [${hidden}] items`);
    }
    return [];
  }
  return log.evaluate((l) => [...l.querySelectorAll('li')].map((li) => ({
    text: li.textContent,
    mistake: li.classList.contains('mistake'),
  })));
}

// Where heaptree-replay presses each control, and where the program draws node i (nodes[i]).
export function layout(planBinary) {
  const folder = tempFolder('layout');
  try {
    const file = path.join(folder, 'controls.scenario');
    fs.writeFileSync(file, 'tool swap\ntool remove\ntool none\nverify\nrecord\nresult\n');
    const p = plan(planBinary, file);
    if (!p.nodes) throw new Error('heaptree-web-plan gives no node centres');
    const controls = Object.fromEntries(p.steps.filter((s) => s.control).map((s) => [s.control, { x: s.x, y: s.y }]));
    return { controls, nodes: [null, ...p.nodes.map(([x, y]) => ({ x, y }))] };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The student at the program: each press a line of the session, a second after the last.
export class Student {
  constructor(person, places) {
    this.person = person;
    this.places = places;
  }

  async line(what, action) {
    this.person.wait(1000);
    await action();
    await this.person.idle(what);
  }

  // A press on client pixel (x, y) of the main window, the window scrolled into view first.
  async press(what, x, y, buttonName = 'left') {
    const person = this.person;
    const placed = await person.page.evaluate(canvasPlacement, selectors.mainCanvas, true);
    if (!placed) throw new Error(`${what}: no main window`);
    const p = person.pointIn(placed, x, y);
    await this.line(what, () => person.pressAt(p.x, p.y, buttonName));
  }

  node(i) {
    const p = this.places.nodes[i];
    return this.press(`node ${i}`, p.x, p.y);
  }

  // tool swap|remove|none, verify, record, result.
  control(word) {
    const p = this.places.controls[word];
    if (!p) throw new Error(`no control ${word}`);
    return this.press(word, p.x, p.y);
  }

  at(x, y, buttonName = 'left') {
    return this.press(`(${x}, ${y})`, x, y, buttonName);
  }

  async closeBox() {
    const box = await this.person.page.$(selectors.closeBox);
    await scrollTo(box);
    await this.line('the close box', () => this.person.pressElement(selectors.closeBox));
  }

  enter() {
    return this.line('Enter', () => this.person.key('Enter'));
  }

  // A list of presses in scenario words: 'swap', 'remove', 'none' (tools), 'verify', 'record',
  // 'result', 'ok' (Enter), a node number, or [x, y] / [x, y, 'right'].
  async does(presses) {
    for (const p of presses) {
      if (typeof p === 'number') await this.node(p);
      else if (Array.isArray(p)) await this.at(...p);
      else if (p === 'ok') await this.enter();
      else await this.control(p);
    }
  }
}

// Waits for a condition in the page (a function of no arguments evaluated there), or fails.
export async function until(person, what, fn, arg) {
  await within(30000, what, person.page.waitForFunction(fn, { polling: 50, timeout: 0 }, arg));
}
