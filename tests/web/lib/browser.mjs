// Headless chromium through puppeteer-core, and the page as a person meets it: real pointer and
// key events through DevTools, each with a time stamp of its own, so presses of separate lines
// are a second apart for the page without the test waiting that second.

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const chromium = process.env.HEAPTREE_CHROMIUM || '/usr/bin/chromium';

export const selectors = {
  main: '#desktop div.window[role="application"]',
  mainCanvas: '#desktop div.window[role="application"] canvas.client',
  closeBox: '#desktop div.window[role="application"] button[aria-label="Inchide"]',
  dialog: '#desktop div.window[role="dialog"]',
};

// A browser of its own: a fresh profile, nothing that reaches out, the device scale given.
export async function launch({ scale = 1 } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'heaptree-web-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    defaultViewport: null,  // the window's own device scale, not puppeteer's emulated 1
    userDataDir: profile,
    args: [
      '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--force-color-profile=srgb', '--window-size=1400,1000',
      `--force-device-scale-factor=${scale}`,
      // Every new window (a browser context each) would load the address bar's popups, pages of
      // the browser's own, beside the page under test: work of the browser's, not the page's.
      '--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup',
    ],
  });
  return {
    browser,
    scale,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Waits for promise, or fails naming what took too long: a page that hangs fails, not stalls.
export function within(ms, what, promise) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer within ${ms} ms`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

export function treeQuery(bytes) {
  if (bytes === null) return '';
  return '?' + new URLSearchParams({ tree: bytes.toString('utf8') }).toString();
}

// Whether these bytes survive the trip through ?tree= (text, so UTF-8).
export function fitsTreeParameter(bytes) {
  return Buffer.from(bytes.toString('utf8'), 'utf8').equals(bytes);
}

const keys = {
  Enter: { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' },
  Space: { key: ' ', code: 'Space', windowsVirtualKeyCode: 32, text: ' ' },
  Escape: { key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 },
};

// One page of the site and the person in front of it.
export class Person {
  constructor(page, cdp, dpr) {
    this.page = page;
    this.cdp = cdp;
    this.dpr = dpr;
    this.epoch = Date.now() / 1000;
    this.clock = 0;  // milliseconds after epoch of the next event
  }

  static async open(session, url) {
    const page = await session.browser.newPage();
    page.on('pageerror', (e) => { page.errors = (page.errors ?? []).concat(`${e.name}: ${e.message}`); });
    const cdp = await page.target().createCDPSession();
    const person = new Person(page, cdp, 1);
    await person.goto(url);
    return person;
  }

  async goto(url) {
    this.page.errors = [];
    await within(30000, `loading ${url}`, this.page.goto(url, { waitUntil: 'load' }));
    await within(30000, 'window.heaptreePage', this.page.waitForFunction(() => window.heaptreePage, { timeout: 0 }));
    this.dpr = await this.page.evaluate(() => devicePixelRatio);
    // Stamps before the document's time origin would all read 0 in the page.
    this.epoch = Date.now() / 1000;
    this.clock = 0;
    await this.started(null, `loading ${url}`);
  }

  // Does what restarts the program, then waits for the new start to be idle.
  async restart(what, action) {
    const before = await this.page.evaluate(() => window.heaptreePage.firstFrame);
    await action();
    await this.started(before, what);
  }

  // A program started after the one whose first frame came at previous (null: none) has shown
  // its first frame, or has ended without one; then waits for it to be idle.
  async started(previous, what) {
    await within(60000, `${what}: a new start`, this.page.waitForFunction((p) => {
      const h = window.heaptreePage;
      return (h.firstFrame !== null && h.firstFrame !== p) || (h.firstFrame === null && h.exitCode !== null);
    }, { polling: 'raf', timeout: 0 }, previous));
    await this.idle(what);
  }

  async idle(what) {
    await within(60000, `heaptreePage.idle() after ${what}`,
                 this.page.evaluate(() => window.heaptreePage.idle()));
  }

  wait(ms) { this.clock += ms; }

  stamp() { return this.epoch + this.clock / 1000; }

  async mouse(type, x, y, button, clickCount) {
    await this.cdp.send('Input.dispatchMouseEvent',
                        { type, x, y, button, buttons: 0, clickCount, timestamp: this.stamp() });
  }

  // A press and release at a page point (CSS pixels).
  async pressAt(x, y, button = 'left', clickCount = 1) {
    await this.mouse('mousePressed', x, y, button, clickCount);
    await this.mouse('mouseReleased', x, y, button, clickCount);
  }

  // Where client pixel (x, y) of the main window is pressed: the last of the device pixels that
  // show it, the one where rounding instead of rounding down lands on the next client pixel.
  // device, [kx, ky], picks another of them: 0 the first, N - 1 the last (N = floor(dpr)).
  async clientPoint(x, y, device = null) {
    const r = await this.page.evaluate(canvasPlacement, selectors.mainCanvas, false);
    return this.pointIn(r, x, y, device);
  }

  // The same, where the main window's canvas is placed as canvasPlacement found it.
  pointIn(r, x, y, device = null) {
    if (!r) throw new Error('no main window canvas to press on');
    const last = Math.floor(this.dpr) - 1;
    const [kx, ky] = device ?? [last, last];
    return { x: r.left + x * r.sx + kx / this.dpr, y: r.top + y * r.sy + ky / this.dpr };
  }

  async click(x, y, button = 'left', clickCount = 1, device = null) {
    const p = await this.clientPoint(x, y, device);
    await this.pressAt(p.x, p.y, button, clickCount);
  }

  async key(name) {
    const k = keys[name];
    await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...k, timestamp: this.stamp() });
    await this.cdp.send('Input.dispatchKeyEvent',
                        { type: 'keyUp', ...k, text: undefined, timestamp: this.stamp() });
  }

  // A press on the centre of an element of the page: a button of the page or a window's close box.
  async pressElement(selector) {
    const box = await this.page.$eval(selector, (e) => {
      const b = e.getBoundingClientRect();
      return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
    });
    await this.pressAt(box.x, box.y);
  }

  // The main window's pixels against a PNG: null when equal, else the first difference.
  async compareCanvas(png) {
    return canvasDifference(this.page, png);
  }

  async assertCanvas(png, what) {
    const difference = await this.compareCanvas(png);
    if (difference) throw new Error(`${what}: ${describeDifference(difference)}`);
  }

  // The open message boxes, as assistive technology reads them.
  async dialogs() {
    return this.page.$$eval(selectors.dialog, (all) => all.filter((d) => d.checkVisibility()).map((d) => {
      const id = d.getAttribute('aria-describedby');
      const described = id ? document.getElementById(id) : null;
      return {
        label: d.getAttribute('aria-label'),
        modal: d.getAttribute('aria-modal'),
        text: described ? described.textContent : null,
      };
    }));
  }

  // Uncaught errors of the page since it was loaded, once what is pending has run; then none.
  async takeErrors() {
    await this.page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
    const errors = this.page.errors;
    this.page.errors = [];
    return errors;
  }

  // {running, exitCode, endShown, endCode}: the page's end line and its hook.
  async end() {
    return this.page.evaluate(() => {
      const e = document.querySelector('#end');
      const shown = !!e && e.checkVisibility();
      const m = e ? /Programul s-a incheiat \(cod (-?\d+)\)\./.exec(e.innerText || e.textContent) : null;
      return { exitCode: window.heaptreePage.exitCode, endShown: shown, endCode: m ? Number(m[1]) : null };
    });
  }
}

// How the main window's canvas differs from a PNG (heaptree-replay's shot): null when every pixel
// is the same, else { count, first } or { error }.
export function canvasDifference(page, png) {
  return page.evaluate(async (b64, sel) => {
    const canvas = document.querySelector(sel);
    if (!canvas) return { error: 'the main window has no canvas' };
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                                           { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const w = bitmap.width, h = bitmap.height;
    if (canvas.width !== w || canvas.height !== h) {
      return { error: `the canvas is ${canvas.width} x ${canvas.height}, the shot ${w} x ${h}` };
    }
    const read = (source) => {
      const c = new OffscreenCanvas(w, h).getContext('2d', { willReadFrequently: true });
      c.drawImage(source, 0, 0);
      return c.getImageData(0, 0, w, h).data;
    };
    const a = read(canvas), e = read(bitmap);
    let first = null, count = 0;
    for (let i = 0; i < a.length; i += 4) {
      if (a[i] === e[i] && a[i + 1] === e[i + 1] && a[i + 2] === e[i + 2] && a[i + 3] === 255) continue;
      if (!first) {
        first = { x: (i / 4) % w, y: Math.floor(i / 4 / w), page: [a[i], a[i + 1], a[i + 2], a[i + 3]],
                  expected: [e[i], e[i + 1], e[i + 2]] };
      }
      count += 1;
    }
    return count === 0 ? null : { count, first };
  }, png.toString('base64'), selectors.mainCanvas);
}

// Evaluated in the page: where the canvas is shown, its window scrolled into view first if asked.
export function canvasPlacement(selector, scroll) {
  const c = document.querySelector(selector);
  if (!c) return null;
  if (scroll) c.closest('.window').scrollIntoView({ block: 'nearest', inline: 'nearest' });
  const b = c.getBoundingClientRect();
  return { left: b.left, top: b.top, sx: b.width / c.width, sy: b.height / c.height };
}

export function describeDifference(d) {
  if (d.error) return d.error;
  const hex = (c) => '#' + c.slice(0, 3).map((v) => v.toString(16).padStart(2, '0')).join('');
  const alpha = d.first.page[3] === 255 ? '' : ` alpha ${d.first.page[3]}`;
  return `${d.count} pixels differ, the first at (${d.first.x}, ${d.first.y}): page ` +
         `${hex(d.first.page)}${alpha}, heaptree-replay ${hex(d.first.expected)}`;
}
