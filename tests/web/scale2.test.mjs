// At device scale 2 the page shows each client pixel as a sharp 2 x 2 block, and a press on any
// device pixel of a block is a press on that block's client pixel: rounded down, never rounded.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { selectors } from './lib/browser.mjs';
import { plan, replay, shotOfTree, tempFolder } from './lib/native.mjs';
import { site, source } from './lib/site.mjs';

const s = site({ scale: 2 });
const tree = Buffer.from('4 10 3 5 1 8 14 2 9 7 12 6');
const query = '?tree=4+10+3+5+1+8+14+2+9+7+12+6';

test('the canvas is shown crisp: client size in CSS pixels, each pixel a 2 x 2 block', async () => {
  await s.person.goto(s.url(query));
  assert.equal(s.person.dpr, 2);
  const c = await s.person.page.$eval(selectors.mainCanvas, (e) => {
    const b = e.getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height, w: e.width, h: e.height,
             rendering: getComputedStyle(e).imageRendering };
  });
  assert.deepEqual([c.width, c.height, c.rendering], [1214, 635, 'pixelated']);
  const shot = await s.person.page.screenshot({ clip: { x: c.left, y: c.top, width: c.width, height: c.height } });
  const bad = await s.person.page.evaluate(async (b64, sel) => {
    const bytes = Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                                           { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = document.querySelector(sel);
    const read = (source, w, h) => {
      const c = new OffscreenCanvas(w, h).getContext('2d', { willReadFrequently: true });
      c.drawImage(source, 0, 0);
      return c.getImageData(0, 0, w, h).data;
    };
    const w = canvas.width, h = canvas.height;
    if (bitmap.width !== 2 * w || bitmap.height !== 2 * h) return `screen ${bitmap.width} x ${bitmap.height}`;
    const screen = read(bitmap, 2 * w, 2 * h), client = read(canvas, w, h);
    for (let y = 0; y < 2 * h; y += 1) {
      for (let x = 0; x < 2 * w; x += 1) {
        const i = (y * 2 * w + x) * 4, j = ((y >> 1) * w + (x >> 1)) * 4;
        if (screen[i] !== client[j] || screen[i + 1] !== client[j + 1] || screen[i + 2] !== client[j + 2]) {
          return `device pixel (${x}, ${y}) is not client pixel (${x >> 1}, ${y >> 1})`;
        }
      }
    }
    return null;
  }, shot.toString('base64'), selectors.mainCanvas);
  assert.equal(bad, null);
  await s.person.assertCanvas(shotOfTree(s.o, tree), 'at scale 2');
});

// The pending pick after a press with the swap tool at (x, y), natively.
function picks(x, y, folder) {
  const r = replay(s.o.replay, `file ${tree}\ntool swap\nclick ${x} ${y}\nstate\n`, folder);
  return /pick=([0-9]+)/.exec(r.transcript.find((l) => l.startsWith('state ')))[1] !== '0';
}

test('a press on the last device pixel of a client pixel is a press on that client pixel', async () => {
  const folder = tempFolder('scale2');
  try {
    const swap = plan(s.o.plan, path.join(source, 'examples/demo.scenario')).steps
      .find((p) => p.control === 'swap');
    // The last pixel right of and below the root's centre whose press still picks the root.
    const edges = [];
    for (const [dx, dy] of [[1, 0], [0, 1]]) {
      let x = 500, y = 50;
      while (picks(x + dx, y + dy, folder)) { x += dx; y += dy; }
      assert.ok(x - 500 + y - 50 > 0 && x - 500 + y - 50 < 40, `no edge found from (500, 50) by (${dx}, ${dy})`);
      edges.push([x, y]);
    }
    for (const [x, y] of edges) {
      const png = shotOfTree(s.o, tree, `tool swap\nclick ${x} ${y}`);
      assert.ok(!png.equals(shotOfTree(s.o, tree, `tool swap\nclick ${x + (y === 50 ? 1 : 0)} ${y + (y === 50 ? 0 : 1)}`)));
      await s.person.goto(s.url(query));
      await s.person.click(swap.x, swap.y);
      s.person.wait(1000);
      // Person.click presses the client pixel's last device pixel: (x + 0.5, y + 0.5) here.
      await s.person.click(x, y);
      await s.person.idle(`the press at (${x}, ${y})`);
      await s.person.assertCanvas(png, `a press on the last device pixel of (${x}, ${y})`);
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
