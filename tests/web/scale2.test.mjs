// At a device pixel ratio r of 2 or more (2 unless --scale says otherwise) the page shows each
// client pixel as a sharp N x N block of device pixels, N = floor(r), and a press on any device
// pixel of a block is a press on that block's client pixel: rounded down, never rounded.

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

test('the canvas is shown crisp: each client pixel an N x N block of device pixels', async () => {
  await s.person.goto(s.url(query));
  const r = s.person.dpr, n = Math.floor(r);
  assert.ok(r >= 2, `devicePixelRatio ${r}`);
  const c = await s.person.page.$eval(selectors.mainCanvas, (e) => {
    const b = e.getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height,
             rendering: getComputedStyle(e).imageRendering };
  });
  // Layout keeps sizes in fractions of 1/64 CSS pixel.
  assert.ok(Math.abs(c.width - 1214 * n / r) < 0.02 && Math.abs(c.height - 635 * n / r) < 0.02,
            `the canvas is ${c.width} x ${c.height} CSS pixels`);
  assert.equal(c.rendering, 'pixelated');
  // The whole view: a clip would be rounded to whole CSS pixels, and the canvas need not start on one.
  const shot = await s.person.page.screenshot();
  const bad = await s.person.page.evaluate(async (b64, sel, n, r, c) => {
    const bytes = Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                                           { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = document.querySelector(sel);
    const read = (source, w, h) => {
      const c = new OffscreenCanvas(w, h).getContext('2d', { willReadFrequently: true });
      c.drawImage(source, 0, 0);
      return c.getImageData(0, 0, w, h).data;
    };
    const left = c.left * r, top = c.top * r;
    if (Math.abs(left - Math.round(left)) > 0.01 || Math.abs(top - Math.round(top)) > 0.01) {
      return `the canvas starts between device pixels, at (${left}, ${top})`;
    }
    const w = canvas.width, h = canvas.height, sw = bitmap.width;
    if (sw < Math.round(left) + n * w || bitmap.height < Math.round(top) + n * h) return 'the canvas is not all in view';
    const screen = read(bitmap, sw, bitmap.height), client = read(canvas, w, h);
    for (let y = 0; y < n * h; y += 1) {
      for (let x = 0; x < n * w; x += 1) {
        const i = ((y + Math.round(top)) * sw + x + Math.round(left)) * 4, j = (Math.floor(y / n) * w + Math.floor(x / n)) * 4;
        if (screen[i] !== client[j] || screen[i + 1] !== client[j + 1] || screen[i + 2] !== client[j + 2]) {
          return `device pixel (${x}, ${y}) of the canvas is not client pixel (${Math.floor(x / n)}, ${Math.floor(y / n)})`;
        }
      }
    }
    return null;
  }, shot.toString('base64'), selectors.mainCanvas, n, r, c);
  assert.equal(bad, null);
  await s.person.assertCanvas(shotOfTree(s.o, tree), `at device pixel ratio ${r}`);
});

// Whether a press with the swap tool at (x, y) picks a node, natively.
function picks(x, y, folder) {
  const r = replay(s.o.replay, `file ${tree}\ntool swap\nclick ${x} ${y}\nstate\n`, folder);
  return /pick=([0-9]+)/.exec(r.transcript.find((l) => l.startsWith('state ')))[1] !== '0';
}

test('a press on the outermost device pixel of a node\'s edge pixel picks the node', async () => {
  const folder = tempFolder('scale2');
  try {
    const swap = plan(s.o.plan, path.join(source, 'examples/demo.scenario')).steps
      .find((p) => p.control === 'swap');
    const last = Math.floor(s.person.dpr) - 1;
    // From the root's centre outwards, the last pixel that still picks it, each way; pressed on
    // the device pixel farthest out, where rounding, or rounding down too early, leaves the node.
    for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
      let x = 500, y = 50;
      while (picks(x + dx, y + dy, folder)) { x += dx; y += dy; }
      assert.ok(Math.abs(x - 500) + Math.abs(y - 50) > 0, 'the root\'s centre does not pick it');
      const png = shotOfTree(s.o, tree, `tool swap\nclick ${x} ${y}`);
      assert.ok(!png.equals(shotOfTree(s.o, tree, `tool swap\nclick ${x + dx} ${y + dy}`)));
      const device = [dx < 0 ? 0 : last, dy < 0 ? 0 : last];
      await s.person.goto(s.url(query));
      await s.person.click(swap.x, swap.y);
      s.person.wait(1000);
      await s.person.click(x, y, 'left', 1, device);
      await s.person.idle(`the press at (${x}, ${y})`);
      await s.person.assertCanvas(png, `a press on device pixel ${device} of (${x}, ${y})`);
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
