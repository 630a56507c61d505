// Phones and tablets, emulated (a mobile viewport, touch, their device pixel ratio): the page opens
// at zoom 1 and never scrolls sideways; the main window fits the width, crisp where whole device
// pixels fit, the panel beside it or below; a box shows whole, over its window, and everything is
// fitted again on rotation. A tap, at zoom 1 and pinch-zoomed, presses what heaptree-replay's press
// at that client pixel presses: on every node of a 63-node tree, a quarter of a screen pixel inside
// the node's last pixel each way, and on every control. A long press is a press, a double tap a
// double click; no menu and no selection over the program; the page's buttons are a finger high.
//
// --device WIDTHxHEIGHT picks one of `devices`; --solve gives heaptree-solve, whose model answer
// presses every node of a tree (so the test keeps no copy of the layout).

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { describeDifference, selectors } from './lib/browser.mjs';
import { nativeRun, replay, shotOfTree, tempFolder } from './lib/native.mjs';
import { site } from './lib/site.mjs';

// blocks: device pixels a client pixel gets each way (0: fewer than one, scaled down smoothly).
const devices = {
  '390x844': { width: 390, height: 844, ratio: 3, blocks: 0, panel: 'below' },
  '844x390': { width: 844, height: 390, ratio: 3, blocks: 2, panel: 'below' },
  '768x1024': { width: 768, height: 1024, ratio: 2, blocks: 1, panel: 'below' },
  '1024x768': { width: 1024, height: 768, ratio: 2, blocks: 1, panel: 'beside' },
};
const pinchZoom = 2.5;

const s = site();
const device = devices[s.o.device];
if (!device || !s.o.solve) throw new Error(`--solve heaptree-solve --device ${Object.keys(devices).join('|')}`);

const values = Array.from({ length: 63 }, (_, i) => ((i * 37 + 11) % 109) - 9).join(' ');
const query = '?tree=' + values.replace(/ /g, '+');
let work, nodes, controls;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function write(name, text) {
  const file = path.join(work, name);
  fs.writeFileSync(file, text);
  return file;
}

// Every node's centre, as the model answer presses it (its removals reach every node).
function nodeCentres() {
  const answer = execFileSync(s.o.solve, [write('Pemrak.in', values + '\n')], { encoding: 'utf8' });
  const seen = new Map();
  for (const m of answer.matchAll(/^click (\d+) (\d+)$/gm)) seen.set(m[0], { x: Number(m[1]), y: Number(m[2]) });
  return [...seen.values()];
}

// For each node, its last pixel in one of four directions (taken in turn) and the side of that
// pixel to tap: the side away from the node's centre along that direction, either along the other.
// heaptree-replay says which pixels pick the node (one run for all of them; a press that picks
// none opens a box, answered at once).
function nodeEdges(centres) {
  const directions = [[1, 0], [-1, 0], [0, 1], [0, -1]];
  const reach = 30; // farther out than any node reaches
  const lines = [`file ${values}`];
  centres.forEach((c, i) => {
    const [dx, dy] = directions[i % 4];
    for (let k = 0; k <= reach; k += 1) lines.push('tool swap', `click ${c.x + k * dx} ${c.y + k * dy}`, 'state', 'ok', 'tool none');
  });
  const r = replay(s.o.replay, lines.join('\n') + '\n', path.join(work, 'edges'));
  const picks = r.transcript.filter((l) => l.startsWith('state ')).map((l) => Number(/pick=(\d+)/.exec(l)[1]));
  const picked = new Set();
  const edges = centres.map((c, i) => {
    const [dx, dy] = directions[i % 4];
    const run = picks.slice(i * (reach + 1), (i + 1) * (reach + 1));
    const k = run.findIndex((p) => p !== run[0]) - 1;
    assert.ok(run[0] > 0 && k >= 0, `the press at (${c.x}, ${c.y}) picks no node, or its edge is out of reach`);
    picked.add(run[0]);
    const other = (i >> 2) & 1;
    return { x: c.x + k * dx, y: c.y + k * dy, side: [dx ? Number(dx > 0) : other, dy ? Number(dy > 0) : other] };
  });
  assert.equal(picked.size, 63, 'the model answer does not press every node');
  return edges;
}

before(() => {
  work = tempFolder('phone');
  const edges = nodeEdges(nodeCentres());
  // With the swap tool, the nodes by twos: the first picked, the second exchanged with it.
  const lines = [`file ${values}`, 'tool swap', ...edges.map((e) => `click ${e.x} ${e.y}`)];
  nodes = nativeRun(s.o, write('nodes.scenario', lines.join('\n') + '\n'));
  nodes.sides = new Map(edges.map((e) => [`${e.x},${e.y}`, e.side]));
  controls = nativeRun(s.o, write('controls.scenario', [
    `file ${values}`, 'tool remove', 'tool swap', 'tool none', 'verify', 'ok', 'record', 'ok', 'result', 'ok',
  ].join('\n') + '\n'));
  assert.deepEqual(controls.plan.steps.filter((p) => p.control).map((p) => p.control),
                   ['remove', 'swap', 'none', 'verify', 'record', 'result']);
});

after(() => {
  for (const n of [nodes, controls]) if (n) fs.rmSync(n.folder, { recursive: true, force: true });
  fs.rmSync(work, { recursive: true, force: true });
});

// A change of size is seen at the next frame; the desktop follows within a frame or two.
function frames(n) {
  return s.person.page.evaluate((n) => new Promise((resolve) => {
    const next = (k) => (k === 0 ? resolve() : requestAnimationFrame(() => next(k - 1)));
    next(n);
  }), n);
}

async function emulate(d) {
  await s.person.page.setViewport({ width: d.width, height: d.height, deviceScaleFactor: d.ratio,
                                    isMobile: true, hasTouch: true });
}

async function open(d = device) {
  await emulate(d);
  await s.person.goto(s.url(query));
}

// Where things are, in CSS pixels of the layout viewport (rectangles of what shows, else null).
function layout() {
  return s.person.page.evaluate((sel) => {
    const rect = (e) => {
      if (!e || !e.checkVisibility()) return null;
      const b = e.getBoundingClientRect();
      return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: b.width, height: b.height };
    };
    const canvas = document.querySelector(sel.mainCanvas);
    const vv = window.visualViewport;
    window.scrollTo(1e6, window.scrollY);
    const sideways = window.scrollX;
    window.scrollTo(0, window.scrollY);
    return {
      zoom: vv.scale,
      visual: { left: vv.offsetLeft, top: vv.offsetTop, right: vv.offsetLeft + vv.width, bottom: vv.offsetTop + vv.height },
      width: window.innerWidth,
      scroll: { x: window.scrollX, y: window.scrollY },
      sideways,
      main: rect(document.querySelector(sel.main)),
      canvas: rect(canvas),
      pixels: canvas ? { width: canvas.width, height: canvas.height } : null,
      rendering: canvas ? getComputedStyle(canvas).imageRendering : null,
      dialog: rect(document.querySelector(sel.dialog)),
      desktop: rect(document.querySelector('#desktop')),
      panel: rect(document.querySelector('#panel')),
    };
  }, selectors);
}

function within(inner, outer) {
  const e = 0.01;
  return inner.left >= outer.left - e && inner.top >= outer.top - e && inner.right <= outer.right + e &&
         inner.bottom <= outer.bottom + e;
}

// Each client pixel an N x N block of device pixels on the screen, in every window's canvas as far
// as it shows (in view, and not under a window shown over it).
async function assertCrisp(n, what) {
  const shot = await s.person.page.screenshot();
  const bad = await s.person.page.evaluate(async (b64, n) => {
    const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))]),
                                           { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const read = (source, w, h) => {
      const c = new OffscreenCanvas(w, h).getContext('2d', { willReadFrequently: true });
      c.drawImage(source, 0, 0);
      return c.getImageData(0, 0, w, h).data;
    };
    const r = devicePixelRatio;
    const sw = bitmap.width, sh = bitmap.height;
    const screen = read(bitmap, sw, sh);
    const windows = [...document.querySelectorAll('#desktop .window')].filter((e) => e.checkVisibility());
    for (const [k, win] of windows.entries()) {
      const canvas = win.querySelector('canvas');
      const b = canvas.getBoundingClientRect();
      // Layout keeps positions in 64ths of a CSS pixel, which a device pixel need not be made of.
      const left = b.left * r, top = b.top * r;
      if (Math.abs(left - Math.round(left)) > r / 64 || Math.abs(top - Math.round(top)) > r / 64) {
        return `the canvas of "${win.getAttribute('aria-label')}" starts between device pixels, at (${left}, ${top})`;
      }
      const over = windows.slice(k + 1).map((e) => e.getBoundingClientRect());
      const covered = (x, y) => over.some((o) => x >= o.left * r - 1 && x < o.right * r + 1 && y >= o.top * r - 1 && y < o.bottom * r + 1);
      const w = canvas.width, h = canvas.height, client = read(canvas, w, h);
      const x0 = Math.round(left), y0 = Math.round(top);
      for (let y = 0; y < n * h && y0 + y < sh; y += 1) {
        for (let x = 0; x < n * w && x0 + x < sw; x += 1) {
          if (x0 + x < 0 || y0 + y < 0 || covered(x0 + x, y0 + y)) continue;
          const i = ((y0 + y) * sw + x0 + x) * 4, j = (Math.floor(y / n) * w + Math.floor(x / n)) * 4;
          if (screen[i] !== client[j] || screen[i + 1] !== client[j + 1] || screen[i + 2] !== client[j + 2]) {
            return `device pixel (${x}, ${y}) of the canvas of "${win.getAttribute('aria-label')}" is not ` +
                   `client pixel (${Math.floor(x / n)}, ${Math.floor(y / n)})`;
          }
        }
      }
    }
    return null;
  }, shot.toString('base64'), n);
  assert.equal(bad, null, what);
}

// The page as it must look on device d at zoom 1, the main window's canvas showing.
async function assertFitted(d, what) {
  const l = await layout();
  assert.equal(l.zoom, 1, `${what}: zoomed`);
  assert.equal(l.width, d.width, `${what}: the layout viewport`);
  assert.equal(l.sideways, 0, `${what}: scrolls sideways`);
  assert.ok(l.main.left >= 0 && l.main.right <= l.width, `${what}: the main window is ${l.main.left} to ${l.main.right}`);
  const blocks = l.canvas.width * d.ratio / l.pixels.width;
  if (d.blocks > 0) {
    assert.ok(Math.abs(blocks - d.blocks) < 1e-3, `${what}: ${blocks} device pixels a client pixel, not ${d.blocks}`);
    assert.equal(l.rendering, 'pixelated', what);
    await assertCrisp(d.blocks, what);
  } else {
    assert.ok(blocks < 1, `${what}: ${blocks} device pixels a client pixel`);
    assert.equal(l.rendering, 'auto', `${what}: scaled down, yet not smoothly`);
    assert.ok(l.desktop.width > d.width - 1, `${what}: the desktop is ${l.desktop.width} wide, not the width`);
  }
  if (d.panel === 'beside') {
    assert.ok(l.panel.left >= l.desktop.right - 0.01 && l.panel.top < l.desktop.bottom, `${what}: the panel is not beside`);
  } else {
    assert.ok(l.panel.top >= l.desktop.bottom - 0.01, `${what}: the panel is not below`);
  }
  if (l.dialog) {
    assert.ok(within(l.dialog, l.main), `${what}: the box is not over its window`);
    assert.ok(within(l.dialog, l.visual), `${what}: the box is not all in view`);
  }
}

// Where a finger is to land, in CSS pixels of the layout viewport: on client pixel (x, y) of the
// main window a quarter of a screen pixel inside the side given ([0 left | 1 right, 0 top |
// 1 bottom]), or on the centre of an element (moved by offset, CSS pixels); brought into view first when it is not. Also where
// DevTools is asked to put the touch for it: CSS pixels from the visual viewport's corner.
function aim(target) {
  return s.person.page.evaluate((sel, target) => {
    const vv = window.visualViewport;
    const point = () => {
      if (target.selector) {
        const b = document.querySelector(target.selector).getBoundingClientRect();
        const [dx, dy] = target.offset ?? [0, 0];
        return { x: b.left + b.width / 2 + dx, y: b.top + b.height / 2 + dy };
      }
      const canvas = document.querySelector(sel);
      const b = canvas.getBoundingClientRect();
      const size = b.width / canvas.width;
      const q = 0.25 / (size * window.devicePixelRatio * vv.scale);
      return { x: b.left + (target.x + (target.side[0] ? 1 - q : q)) * size,
               y: b.top + (target.y + (target.side[1] ? 1 - q : q)) * size };
    };
    const inView = (p) => p.x - vv.offsetLeft >= 2 && p.x - vv.offsetLeft <= vv.width - 2 &&
                          p.y - vv.offsetTop >= 2 && p.y - vv.offsetTop <= vv.height - 2;
    let p = point();
    if (!inView(p)) {
      const mark = document.createElement('div');
      mark.style.cssText = `position:absolute;width:1px;height:1px;left:${p.x + window.scrollX}px;top:${p.y + window.scrollY}px`;
      document.body.append(mark);
      mark.scrollIntoView({ block: 'center', inline: 'center' });
      mark.remove();
      p = point();
    }
    if (!window.lastTouch) {
      window.lastTouch = null;
      window.addEventListener('pointerdown', (e) => { window.lastTouch = { x: e.clientX, y: e.clientY }; }, true);
    }
    return { point: p, screen: { x: p.x - vv.offsetLeft, y: p.y - vv.offsetTop },
             between: !Number.isInteger(vv.offsetLeft) || !Number.isInteger(vv.offsetTop) };
  }, selectors.mainCanvas, target);
}

async function send(type, at) {
  const p = s.person;
  await p.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: at ? [{ x: at.x, y: at.y }] : [], timestamp: p.stamp() });
}

// A finger put down on the target and lifted hold milliseconds later, by the events' time stamps
// (and by the clock too when real: a long press the browser must see). DevTools places a touch by
// the view's corner rounded down, which a pinch may leave between pixels: then a touch put down and
// cancelled first (no press: the browser took it over) says by how much, and the finger lands
// where meant.
async function tap(target, hold = 50, real = false) {
  const { point, screen, between } = await aim(target);
  let at = screen;
  if (between) {
    await send('touchStart', screen);
    await send('touchCancel', null);
    const landed = await s.person.page.evaluate(() => window.lastTouch);
    at = { x: screen.x + point.x - landed.x, y: screen.y + point.y - landed.y };
  }
  await send('touchStart', at);
  s.person.wait(hold);
  if (real) await sleep(hold);
  await send('touchEnd', null);
  const pressed = await s.person.page.evaluate(() => window.lastTouch);
  const off = Math.max(Math.abs(pressed.x - point.x), Math.abs(pressed.y - point.y));
  assert.ok(off < 1e-3, `the touch meant for (${point.x}, ${point.y}) came down at (${pressed.x}, ${pressed.y})`);
}

// The browser's own pinch zoom, about the middle of what shows.
async function pinch(factor) {
  const p = s.person;
  const l = await layout();
  await p.cdp.send('Input.synthesizePinchGesture', {
    x: (l.visual.right - l.visual.left) / 2, y: (l.visual.bottom - l.visual.top) / 2, scaleFactor: factor,
    gestureSourceType: 'mouse', relativeSpeed: 4000,
  });
  const zoom = (await layout()).zoom;
  assert.ok(Math.abs(zoom - factor) < 0.05 * factor, `pinched to ${factor}, zoomed to ${zoom}`);
}

// Plays a scenario in taps as heaptree-replay plays it, checked after every line: the canvas, the
// box open, that box whole over its window and in view. A box is answered by a tap on its close box.
async function playTaps(native, what) {
  const { plan } = native;
  const check = async (line, box) => {
    const where = `${what}, ${line === 0 ? 'at the start' : `after line ${line}`}`;
    const difference = await s.person.compareCanvas(native.shot(line));
    if (difference) throw new Error(`${where}: ${describeDifference(difference)}`);
    const dialogs = (await s.person.dialogs()).map((d) => `"${d.label}" "${d.text}"`);
    assert.deepEqual(dialogs, box ? [`"${box.caption}" "${box.text}"`] : [], where);
    if (box) {
      const l = await layout();
      assert.ok(within(l.dialog, l.main), `${where}: the box is not over its window`);
      assert.ok(within(l.dialog, l.visual), `${where}: the box ${JSON.stringify(l.dialog)} is not all in view ${JSON.stringify(l.visual)}`);
    }
  };
  let box = null;
  let first = true;
  await check(0, box);
  for (const step of plan.steps) {
    if (!step.input) continue;
    if (!first) s.person.wait(plan.inputGap);
    first = false;
    if (step.command === 'ok') {
      await tap({ selector: `${selectors.dialog} button[aria-label="Inchide"]` });
      box = null;
    } else {
      const side = native.sides?.get(`${step.x},${step.y}`) ?? [step.line & 1, (step.line >> 1) & 1];
      await tap({ x: step.x, y: step.y, side });
    }
    await s.person.idle(`${what}, line ${step.line}`);
    const opened = native.boxes.get(step.line) ?? [];
    if (opened.length > 0) box = opened[opened.length - 1];
    await check(step.line, box);
  }
}

test(`at ${s.o.device}: zoom 1, nothing sideways, the window fitted to the width, crisp below a bar of any height`, async () => {
  await open();
  await assertFitted(device, 'at load');
  // The page's bar a fraction of a device pixel taller: the windows stay on whole device pixels.
  await s.person.page.evaluate(() => {
    document.querySelector('header').style.paddingBottom = `${6 + 1 / (3 * devicePixelRatio)}px`;
  });
  await frames(4);
  await assertFitted(device, 'below a taller bar');
});

for (const zoomed of [false, true]) {
  const how = zoomed ? `pinch-zoomed to ${pinchZoom}` : 'at zoom 1';
  test(`at ${s.o.device}, ${how}: a tap on the last pixel of every node presses what heaptree-replay's press there does`, async () => {
    await open();
    if (zoomed) await pinch(pinchZoom);
    await playTaps(nodes, how);
  });

  test(`at ${s.o.device}, ${how}: a tap on every control, and on a box's close box`, async () => {
    await open();
    if (zoomed) await pinch(pinchZoom);
    await playTaps(controls, how);
  });
}

test(`at ${s.o.device}: turned and turned back, with a box open, all is fitted again`, async () => {
  await open();
  const verify = controls.plan.steps.find((p) => p.control === 'verify');
  await tap({ x: verify.x, y: verify.y, side: [0, 0] });
  await s.person.idle('the tap on verify');
  assert.equal((await s.person.dialogs()).length, 1);
  const shot = shotOfTree(s.o, Buffer.from(values), 'verify');
  const turned = Object.values(devices).find((d) => d.width === device.height && d.height === device.width);
  for (const d of [turned, device]) {
    await emulate(d);
    await frames(4);
    await assertFitted(d, `turned to ${d.width}x${d.height}`);
    await s.person.assertCanvas(shot, `turned to ${d.width}x${d.height}`);
  }
});

test(`at ${s.o.device}: a long press is a press and a double tap a double click, without zoom; a touch taken over, or of two fingers, none; no menu, no selection`, async () => {
  const node = nodes.plan.steps.find((p) => p.command === 'click');
  const swap = nodes.plan.steps.find((p) => p.control === 'swap');
  const onNode = { x: node.x, y: node.y, side: [0, 0] };
  // How long each touch on the node is held; heaptree-replay's double click is two presses 100 ms
  // apart. A press held that long is one the browser would call a long press.
  for (const [lines, holds] of [
    [`tool swap\nclick ${node.x} ${node.y}`, [1000]],
    [`tool swap\ndblclick ${node.x} ${node.y}`, [50, 50]],
  ]) {
    await open();
    await tap({ x: swap.x, y: swap.y, side: [0, 0] });
    s.person.wait(1000);
    for (const [i, hold] of holds.entries()) {
      if (i > 0) s.person.wait(100 - holds[i - 1]);
      await tap(onNode, hold, hold >= 500);
    }
    await s.person.idle(lines);
    await s.person.assertCanvas(shotOfTree(s.o, Buffer.from(values), lines), lines.replace('\n', ', '));
    assert.equal((await layout()).zoom, 1, `${lines}: zoomed`);
  }
  // The browser taking a touch over (to scroll or zoom), or a second finger (on the canvas, or off
  // it in the corner of the screen): no press.
  await open();
  await tap({ x: swap.x, y: swap.y, side: [0, 0] });
  const { screen } = await aim(onNode);
  const corner = { x: 1, y: 1 };
  assert.ok(await s.person.page.evaluate(() => document.elementFromPoint(1, 1).tagName !== 'CANVAS'));
  for (const [what, points, end] of [['taken over', [screen], 'touchCancel'],
                                     ['of two fingers', [screen, { x: screen.x + 20, y: screen.y }], 'touchEnd'],
                                     ['of two fingers, one off the canvas', [screen, corner], 'touchEnd']]) {
    s.person.wait(1000);
    await s.person.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points, timestamp: s.person.stamp() });
    s.person.wait(50);
    await s.person.cdp.send('Input.dispatchTouchEvent', { type: end, touchPoints: [], timestamp: s.person.stamp() });
    await s.person.idle(`a touch ${what}`);
    await s.person.assertCanvas(shotOfTree(s.o, Buffer.from(values), 'tool swap'), `a touch ${what}`);
  }
  // The menu a long press (or a right click) asks for: refused over the program, not elsewhere.
  await s.person.page.evaluate(() => {
    window.menus = [];
    window.addEventListener('contextmenu', (e) => window.menus.push(e.defaultPrevented));
  });
  const places = [`${selectors.main} .title`, selectors.mainCanvas, selectors.closeBox, '#desktop', 'header'];
  for (const place of places) {
    const b = await s.person.page.$eval(place, (e) => { const r = e.getBoundingClientRect(); return { x: r.left + 2, y: r.top + 2 }; });
    await s.person.cdp.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: b.x, y: b.y, button: 'right', clickCount: 1 });
    await s.person.cdp.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: b.x, y: b.y, button: 'right', clickCount: 1 });
  }
  await s.person.idle('the right clicks');
  assert.deepEqual(await s.person.page.evaluate(() => window.menus), [true, true, true, true, false]);
  // Nothing of the program's windows is text to select, not even a box's words.
  const verify = controls.plan.steps.find((p) => p.control === 'verify');
  await s.person.goto(s.url(query));
  await tap({ x: verify.x, y: verify.y, side: [0, 0] });
  await s.person.idle('the tap on verify');
  const selected = await s.person.page.evaluate(() => {
    window.getSelection().selectAllChildren(document.body);
    return window.getSelection().toString();
  });
  assert.ok(selected.includes('Alege fisierul arborelui'), 'the page\'s own text is not selected');
  assert.ok(!selected.includes('Arbori de tip') && !selected.includes('ansamblu (heap)'), `selected: ${JSON.stringify(selected)}`);
});

test(`at ${s.o.device}: the page's buttons are a finger high, a box's close box as good; a tap on the close box ends the program, one on "Reporneste" starts it again`, async () => {
  await open();
  assert.ok(await s.person.page.evaluate(() => matchMedia('(pointer: coarse)').matches), 'no touch screen');
  const low = () => s.person.page.$$eval('button, .file-chooser', (all) => all
    .filter((e) => e.checkVisibility() && !e.closest('#desktop'))
    .map((e) => [e.textContent.trim(), e.getBoundingClientRect().height])
    .filter(([, h]) => h < 44));
  assert.deepEqual(await low(), []);
  // A box's close box, small as it looks, answers a finger in a square of 44 CSS pixels about it.
  const verify = controls.plan.steps.find((p) => p.control === 'verify');
  await tap({ x: verify.x, y: verify.y, side: [0, 0] });
  await s.person.idle('the tap on verify');
  const boxClose = `${selectors.dialog} button[aria-label="Inchide"]`;
  const reach = await s.person.page.evaluate((sel) => {
    const b = document.querySelector(sel).getBoundingClientRect();
    const x = b.left + b.width / 2, y = b.top + b.height / 2;
    return [[-21, -21], [21, -21], [-21, 21], [21, 21]].map(([dx, dy]) => {
      const e = document.elementFromPoint(x + dx, y + dy);
      return e && e.matches(sel) ? 'the close box' : `${e?.tagName} ${e?.className}`;
    });
  }, boxClose);
  assert.deepEqual(reach, Array(4).fill('the close box'));
  s.person.wait(1000);
  await tap({ selector: boxClose, offset: [-21, 21] });
  await s.person.idle('the tap by the box\'s close box');
  await s.person.assertCanvas(shotOfTree(s.o, Buffer.from(values), 'verify\nok'), 'the box closed');
  assert.deepEqual(await s.person.dialogs(), []);
  s.person.wait(1000);
  await tap({ selector: selectors.closeBox });
  await s.person.idle('the tap on the close box');
  const end = await s.person.end();
  assert.equal(end.exitCode, 0);
  assert.ok(end.endShown);
  assert.deepEqual(await low(), []);
  await s.person.restart('Reporneste', () => tap({ selector: '#restart' }));
  await s.person.assertCanvas(controls.shot(0), 'started again');
  await assertFitted(device, 'started again');
});
