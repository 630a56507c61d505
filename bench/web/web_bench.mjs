// web-bench: the web edition in headless Chromium, against bare-canvas-page (one canvas filled
// once by a program from the same toolchain), both measured in the same run.
//
//   node web_bench.mjs --site DIR --bare-site DIR [--tools DIR] [--runs N] [--presses N]
//                      [--undos N] [--hints N] [--reviews N] [--seed S] [--idle-seconds S]
//                      [--only LIST]
//                      [--trace]
//
// run-web-bench (in this folder) builds the bare page and the native tools and calls this with
// the right folders. --only takes a comma-separated list of first-frame, click, undo, hint,
// review, mistakes, idle, size (default: all).
// --trace prints every sample as it comes. A benchmark, not a test: it exits 0 once it has
// measured, whatever the figures; 1 only when it could not measure at all.
//
// How each figure is taken:
//   - first frame: each site is served by web/serve.js on 127.0.0.1 with Cache-Control:
//     no-store, and every navigation opens in a fresh browser context, so every load is cold
//     (nothing cached, a new renderer). The figure is heaptreePage.firstFrame, a
//     performance.now() reading, so milliseconds since the navigation started (timeOrigin).
//     The pages are loaded alternately, in the order A B B A A B ..., after one unmeasured load
//     of each; each round also gives a paired difference, less disturbed by the load of a
//     shared machine than either median. Milestones on the same clock show where the time went:
//     DOMContentLoaded, the wasm file asked for and received (resource timing), and the ends of
//     its compilation and instantiation (WebAssembly's functions wrapped before the page's first
//     script runs, in the measuring browser only).
//   - click to present: on heaptree's page (bundled sample tree), presses on the main window's
//     client canvas dispatched through DevTools: with the swap tool, on a node (picks, then
//     swaps) and on empty space (a message box opens; Enter closes it, timed too). A capture
//     listener on window records the event's own timeStamp (the browser's time of the input,
//     on the performance.now() clock); after heaptreePage.idle() the figure is
//     heaptreePage.lastPresent minus that stamp. Press and release are sent apart, so the
//     figure is the press alone. Presses alternate between two points of each kind, so that
//     no two make a double click. The target is judged on the median of all presses.
//   - the same presses with "Arata greselile" switched on (a real press on the switch first):
//     press to present as above, and press to the review's line added to the panel's log (a
//     mutation observer's time), where the page has a line for that press.
//   - "Inapoi" on a model answer: the tree of heaptree-exercise --nodes 63 --seed S (default
//     20) given as ?tree=, heaptree-solve's answer to it played by heaptreePage.startFrom (the
//     page keeps it as the session), then a real press and release on "Inapoi": the figure is
//     the new program instance's first present (heaptreePage.firstFrame) minus the press's
//     time stamp, beside it the same from the click (the release, which the button answers).
//     The press must have taken back a step (a taken-back line in the session). N runs on one
//     page, each from the whole answer again; the startFrom itself is reported too.
//   - a hint: on the same tree, from the start and from the answer cut after a quarter, half and
//     three quarters of its input lines, presses on "Indiciu" (press and release as above), to
//     the hint's sentence put into #hint-text (a mutation observer's time). Judged from the
//     click, the event the button answers: from the press the figure also holds the time
//     DevTools takes to send the release, a few ms, shown beside it. A press that shows no
//     sentence within 2 s is a problem, and the measure is then not measurable.
//   - a class reviewed in the teacher's page: profesor.html in a fresh context, 30 session files
//     (the same model answer of the 63-node exercise, as a class that did it well hands them in)
//     chosen at once on its file input, from the input's change event to the table complete
//     (heaptreeTeacher.reviewed()), both on the page's clock. N runs (--reviews, default 3), each
//     in a page of its own; every row must have been reviewed.
//   - idle CPU: after the first frame and idle(), one second to let the load's tail pass
//     (reported apart), then S seconds without input, five trials of each page: the page's
//     main-thread task and script time (DevTools Performance.getMetrics TaskDuration,
//     ScriptDuration) and the CPU time of all renderer processes and of the GPU process
//     (SystemInfo.getProcessInfo, in clock ticks of 10 ms). The figure judged is the median of
//     the trials' task time, with the bare page's beside it as the floor.
//   - size: every file of the site, raw and through gzip -9 (each file on its own, as a server
//     sends them); the target counts every .wasm, .js and .mjs file (the program's and all the
//     page's modules).
//
// Sections: [options] [statistics] [static server] [browser] [measures] [report] [main]

import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { launch, within } from "../../tests/web/lib/browser.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");

// [options] --------------------------------------------------------------------------------------

const targets = {
  firstFrameRatio: 1.5,  // heaptree's first frame over the bare page's, at most
  clickMs: 16,           // press to present, under (with "Arata greselile" on too)
  undoMs: 250,           // "Inapoi" on the 63-node model answer to the new instance's present
  hintMs: 16,            // "Indiciu" to the hint's sentence
  classReviewMs: 4000,   // a class of 30 model answers reviewed in the teacher's page
  idleMs: 10,            // CPU over the idle seconds, under
  gzipBytes: 200 * 1024, // wasm and JavaScript gzipped together, under
};

const kFirstFrameTimeoutMs = 20000;  // a page that shows nothing for this long is a failure
const kIdleTimeoutMs = 10000;
const kIdleTrials = 5;
const kHintTimeoutMs = 2000;  // a hint not shown by then is not shown
const kClassReviewTimeoutMs = 120000;  // a class not reviewed by then is a failure
const kExerciseNodes = 63;
const measureNames = ["first-frame", "click", "mistakes", "undo", "hint", "review", "idle", "size"];
const kClassSize = 30;

// Client points of the main window on the bundled sample tree (examples/Pemrak.in): the swap
// tool's radio button, the root and its left child, and two points with no node near them.
const swapRadioButton = { x: 1100, y: 85 };
const nodes = [{ x: 500, y: 50 }, { x: 260, y: 150 }];
const emptySpace = [{ x: 100, y: 480 }, { x: 700, y: 480 }];

function usage(problem) {
  if (problem) console.error(`web-bench: ${problem}`);
  console.error(
    "usage: web_bench.mjs --site DIR --bare-site DIR [--tools DIR] [--runs N] [--presses N] " +
      "[--undos N] [--hints N] [--seed S] [--idle-seconds S] [--only LIST] [--trace]");
  process.exit(2);
}

function parseOptions(argv) {
  const options = {
    runs: 15, presses: 50, undos: 7, hints: 5, reviews: 3, seed: 20, idleSeconds: 5, trace: false,
    site: "", bareSite: "", tools: "", only: new Set(measureNames),
  };
  for (let i = 0; i < argv.length; ++i) {
    const option = argv[i];
    if (option === "--trace") {
      options.trace = true;
      continue;
    }
    const value = argv[++i];
    if (value === undefined) usage(`${option} needs a value`);
    const number = Number(value);
    if (option === "--site") options.site = path.resolve(value);
    else if (option === "--bare-site") options.bareSite = path.resolve(value);
    else if (option === "--tools") options.tools = path.resolve(value);
    else if (option === "--runs") options.runs = number;
    else if (option === "--presses") options.presses = number;
    else if (option === "--undos") options.undos = number;
    else if (option === "--hints") options.hints = number;
    else if (option === "--reviews") options.reviews = number;
    else if (option === "--seed") options.seed = number;
    else if (option === "--idle-seconds") options.idleSeconds = number;
    else if (option === "--only") {
      options.only = new Set(value.split(",").filter(Boolean));
      for (const name of options.only) {
        if (!measureNames.includes(name)) usage(`--only knows ${measureNames.join(", ")}`);
      }
    } else usage(`unknown option ${option}`);
  }
  for (const key of ["runs", "presses", "undos", "hints", "reviews", "idleSeconds"]) {
    if (!Number.isInteger(options[key]) || options[key] < 1) usage(`--${key} must be 1 or more`);
  }
  if (!Number.isInteger(options.seed) || options.seed < 0) usage("--seed must be 0 or more");
  if (!options.site || !options.bareSite) usage("both --site and --bare-site are needed");
  for (const [dir, page] of [[options.site, "index.html"], [options.bareSite, "index.html"]]) {
    if (!fs.existsSync(path.join(dir, page))) usage(`no ${page} in ${dir}`);
  }
  return options;
}

// [statistics] -----------------------------------------------------------------------------------

function sorted(values) {
  return [...values].sort((a, b) => a - b);
}

function median(values) {
  if (values.length === 0) return NaN;
  const s = sorted(values);
  const n = s.length;
  return n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
}

function quantile(values, q) {
  if (values.length === 0) return NaN;
  const s = sorted(values);
  return s[Math.round(q * (s.length - 1))];
}

// [static server] --------------------------------------------------------------------------------

// The site's own server (web/serve.js, as scripts/web and the browser tests serve it): on
// 127.0.0.1, a free port, every file with its type and Cache-Control: no-store.
const { serve } = createRequire(import.meta.url)(path.join(root, "web/serve.js"));

// [browser] --------------------------------------------------------------------------------------

// Chromium as the browser tests start it (tests/web/lib/browser.mjs, with their locked
// puppeteer-core): a fresh profile, nothing that reaches out, device pixel ratio 1.

// Runs in the page before any of its scripts: notes when WebAssembly's compilations and
// instantiations are asked for and when they end, on the page's clock, in window.webBenchLoad.
function wasmProbe() {
  const marks = (window.webBenchLoad = {});
  for (const name of ["compile", "compileStreaming", "instantiate", "instantiateStreaming"]) {
    const original = WebAssembly[name];
    if (typeof original !== "function") continue;
    WebAssembly[name] = function (...args) {
      marks[`${name} asked`] ??= performance.now();
      return original.apply(this, args).then((result) => {
        marks[`${name} done`] ??= performance.now();
        return result;
      });
    };
  }
}

// A page in a fresh context, opened at url and waited on until ready() holds in it; errors thrown
// in the page are kept in page.errors. The caller closes the context.
async function openInFreshContext(browser, url, ready, { probe = null, waitUntil = "load" } = {}) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    page.errors = [];
    page.on("pageerror", (e) => page.errors.push(`${e.name}: ${e.message}`));
    if (probe) await page.evaluateOnNewDocument(probe);
    await page.goto(url, { waitUntil, timeout: kFirstFrameTimeoutMs });
    await page.waitForFunction(ready, { timeout: kFirstFrameTimeoutMs });
    return { context, page };
  } catch (error) {
    // A page left open would go on running beside the next ones.
    await context.close();
    throw error;
  }
}

// Opens heaptree's page (or the bare one) and waits for its first frame.
async function openFresh(browser, url) {
  const { context, page } = await openInFreshContext(
    browser, url,
    () => window.heaptreePage?.firstFrame != null || window.heaptreePage?.exitCode != null,
    { probe: wasmProbe, waitUntil: "domcontentloaded" });
  const state = await page.evaluate(() => ({
    firstFrame: heaptreePage.firstFrame,
    exitCode: heaptreePage.exitCode,
  }));
  if (state.firstFrame == null) {
    await context.close();
    throw new Error(`ended with code ${state.exitCode} before its first frame`);
  }
  return { context, page, firstFrame: state.firstFrame };
}

// The teacher's page, once its modules have run.
function openTeacher(browser, url) {
  return openInFreshContext(browser, url, () => window.heaptreeTeacher != null);
}

function idle(page) {
  return within(kIdleTimeoutMs, "idle()", page.evaluate(() => heaptreePage.idle()));
}

// [measures] -------------------------------------------------------------------------------------

// Where the time before the first frame went, on the same clock: the page's parsing done, the
// wasm file asked for and received, compiled, instantiated (those that this page's way of
// loading has; the bare page instantiates from the stream in one step).
function milestones() {
  const navigation = performance.getEntriesByType("navigation")[0];
  const wasm = performance.getEntriesByType("resource").find((e) => /\.wasm$/.test(e.name));
  const marks = window.webBenchLoad ?? {};
  return {
    "DOMContentLoaded": navigation?.domContentLoadedEventEnd,
    "wasm asked for": wasm?.startTime,
    "wasm received": wasm?.responseEnd,
    "compiled": marks["compileStreaming done"] ?? marks["compile done"],
    "instantiated": marks["instantiate done"] ?? marks["instantiateStreaming done"],
  };
}

const milestoneNames = ["DOMContentLoaded", "wasm asked for", "wasm received", "compiled",
                        "instantiated"];

async function measureFirstFrame(browser, site, series, trace) {
  try {
    const { context, page, firstFrame } = await openFresh(browser, site.url);
    const marks = await page.evaluate(milestones);
    await context.close();
    if (series) {
      series.frame.push(firstFrame);
      for (const name of milestoneNames) {
        if (marks[name] != null) series.marks[name].push(marks[name]);
      }
    }
    if (trace) {
      const shown = milestoneNames.filter((name) => marks[name] != null)
        .map((name) => `${name} ${marks[name].toFixed(1)}`);
      console.log(`  ${site.name}: ${shown.join(", ")}, first frame ${firstFrame.toFixed(1)} ms`);
    }
    return firstFrame;
  } catch (error) {
    if (series) series.problems.push(error.message);
    if (trace) console.log(`  ${site.name}: ${error.message}`);
    return null;
  }
}

async function firstFrames(browser, heaptree, bare, options) {
  // One unmeasured load of each: the browser's first renderer and GPU process start lazily.
  await measureFirstFrame(browser, heaptree, null, false);
  await measureFirstFrame(browser, bare, null, false);
  const series = new Map([heaptree, bare].map((site) => [site, {
    marks: Object.fromEntries(milestoneNames.map((name) => [name, []])), frame: [], problems: [],
  }]));
  const paired = [];
  for (let i = 0; i < options.runs; ++i) {
    const order = i % 2 === 0 ? [heaptree, bare] : [bare, heaptree];
    const round = new Map();
    for (const site of order) {
      round.set(site, await measureFirstFrame(browser, site, series.get(site), options.trace));
    }
    if (round.get(heaptree) != null && round.get(bare) != null) {
      paired.push(round.get(heaptree) - round.get(bare));
    }
  }
  return { heaptree: series.get(heaptree), bare: series.get(bare), paired };
}

// The page's client canvas of its main window, in CSS pixels of the viewport, and the scale from
// client pixels to CSS pixels.
async function mainCanvas(page) {
  return page.evaluate(() => {
    const canvas = document.querySelector('#desktop div.window[role="application"] canvas.client');
    if (!canvas) return null;
    const r = canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: canvas.width, height: canvas.height,
             scale: r.width / canvas.width };
  });
}

// Every press, click and key on the page leaves its own time stamp here, before the page sees
// it; and the panel's changes their times: a line added to the log, a hint's sentence shown
// (mutation observers, called once the change is made, after the page's handler).
async function recordInputTimes(page) {
  await page.evaluate(() => {
    window.webBench = { down: null, click: null, key: null, logLine: null, hintShown: null };
    addEventListener("mousedown", (e) => (webBench.down = e.timeStamp), { capture: true });
    addEventListener("click", (e) => (webBench.click = e.timeStamp), { capture: true });
    addEventListener("keydown", (e) => (webBench.key = e.timeStamp), { capture: true });
    const log = document.getElementById("log");
    if (log) {
      new MutationObserver((records) => {
        if (webBench.logLine == null && records.some((r) => r.addedNodes.length > 0)) {
          webBench.logLine = performance.now();
        }
      }).observe(log, { childList: true });
    }
    const hint = document.getElementById("hint-text");
    if (hint) {
      new MutationObserver(() => {
        if (webBench.hintShown == null && hint.textContent !== "") {
          webBench.hintShown = performance.now();
        }
      }).observe(hint, { childList: true, characterData: true, subtree: true });
    }
  });
}

function resetStamps(page) {
  return page.evaluate(() => {
    for (const name of Object.keys(webBench)) webBench[name] = null;
  });
}

// Sends one event, waits for the program to be idle, and returns the time from the event's own
// stamp to the last present and to a line added to the log (null when none was); present null
// and a problem when nothing was presented after it.
async function timed(page, send, stampName, problems) {
  await resetStamps(page);
  await send();
  await idle(page);
  const r = await page.evaluate((name) => ({
    stamp: webBench[name],
    logLine: webBench.logLine,
    present: heaptreePage.lastPresent,
    exitCode: heaptreePage.exitCode,
  }), stampName);
  if (r.exitCode != null) throw new Error(`the program ended (code ${r.exitCode})`);
  if (r.stamp == null) {
    problems.push(`no ${stampName} event reached the page`);
    return { present: null, logLine: null };
  }
  const logLine = r.logLine == null ? null : r.logLine - r.stamp;
  if (r.present == null || r.present < r.stamp) {
    problems.push(`nothing presented after a ${stampName === "down" ? "press" : "key"}`);
    return { present: null, logLine };
  }
  return { present: r.present - r.stamp, logLine };
}

// The centre of one of the page's own controls, scrolled into view first (the panel may lie
// below the desktop), in CSS pixels of the viewport; null when the page has no such element.
function control(page, selector) {
  return page.evaluate((sel) => {
    const e = document.querySelector(sel);
    if (!e) return null;
    e.scrollIntoView({ block: "center", inline: "center" });
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, disabled: !!e.disabled };
  }, selector);
}

// A press and, right after it, the release, through DevTools: a person's click on a button.
async function pressAndRelease(session, p) {
  for (const type of ["mousePressed", "mouseReleased"]) {
    await session.send("Input.dispatchMouseEvent", {
      type, x: p.x, y: p.y, button: "left", buttons: type === "mousePressed" ? 1 : 0, clickCount: 1,
    });
  }
}

// Waits for a program instance other than the one that first presented at `previous` to show its
// first frame, and for it to be idle; returns that frame's time.
async function newInstanceShown(page, previous) {
  await page.waitForFunction(
    (p) => (heaptreePage.firstFrame != null && heaptreePage.firstFrame !== p) ||
           heaptreePage.exitCode != null,
    { timeout: kFirstFrameTimeoutMs, polling: 10 }, previous);
  await idle(page);
  const r = await page.evaluate(() => ({
    firstFrame: heaptreePage.firstFrame, exitCode: heaptreePage.exitCode,
  }));
  if (r.exitCode != null) throw new Error(`the program ended (code ${r.exitCode})`);
  return r.firstFrame;
}

// Presses on the tree of the bundled sample, as described at the top; with mistakes, after
// "Arata greselile" has been switched on.
async function clicks(browser, heaptree, options, { mistakes = false } = {}) {
  const result = { node: [], empty: [], enter: [], nodeLog: [], problems: [] };
  let context = null;
  try {
    const opened = await openFresh(browser, heaptree.url);
    context = opened.context;
    const page = opened.page;
    await idle(page);
    const session = await page.createCDPSession();
    if (mistakes) {
      const box = await control(page, "#show-mistakes");
      if (!box) throw new Error('no "Arata greselile" switch (#show-mistakes)');
      await pressAndRelease(session, box);
      await idle(page);
      const on = await page.evaluate(() => document.getElementById("show-mistakes").checked);
      if (!on) throw new Error('"Arata greselile" did not switch on');
    }
    await page.evaluate(() => scrollTo(0, 0));
    let canvas = await mainCanvas(page);
    if (!canvas) throw new Error('no div.window[role="application"] canvas.client');
    if (canvas.width !== 1214 || canvas.height !== 635) {
      result.problems.push(`client canvas is ${canvas.width} x ${canvas.height}, not 1214 x 635`);
    }
    await recordInputTimes(page);
    const at = (p) => ({
      x: canvas.left + (p.x + 0.5) * canvas.scale,
      y: canvas.top + (p.y + 0.5) * canvas.scale,
    });
    // A line added to the panel's log (below the desktop in this window) scrolls it into view,
    // and the tree out of it: each press is made with the page scrolled back to the top.
    const mouse = async (type, p) => {
      if (type === "mousePressed") {
        await page.evaluate(() => scrollTo(0, 0));
        canvas = (await mainCanvas(page)) ?? canvas;
      }
      await session.send("Input.dispatchMouseEvent", {
        type, ...at(p), button: "left", buttons: type === "mousePressed" ? 1 : 0, clickCount: 1,
      });
    };
    const press = (p) => () => mouse("mousePressed", p);
    const release = async (p) => {
      await mouse("mouseReleased", p);
      await idle(page);
    };
    const key = (type) => session.send("Input.dispatchKeyEvent", {
      type, key: "Enter", code: "Enter", windowsVirtualKeyCode: 13,
      ...(type === "keyDown" ? { text: "\r" } : {}),
    });

    await timed(page, press(swapRadioButton), "down", result.problems);
    await release(swapRadioButton);

    // With the swap tool: a press on a node picks it, the next one on another node swaps the
    // two. An even count leaves no node picked.
    const nodePresses = options.presses + (options.presses % 2);
    for (let i = 0; i < nodePresses; ++i) {
      const p = nodes[i % 2];
      const { present, logLine } = await timed(page, press(p), "down", result.problems);
      if (present != null) result.node.push(present);
      if (logLine != null) result.nodeLog.push(logLine);
      await release(p);
      if (options.trace) {
        console.log(`  press on node (${p.x}, ${p.y}): ${present?.toFixed(2)} ms` +
                    (logLine != null ? `, log line ${logLine.toFixed(2)} ms` : ""));
      }
    }
    // A press on empty space with nothing picked opens a verdict box; Enter closes it.
    const boxes = Math.max(1, Math.round(options.presses / 5));
    for (let i = 0; i < boxes; ++i) {
      const p = emptySpace[i % 2];
      const ms = (await timed(page, press(p), "down", result.problems)).present;
      if (ms != null) result.empty.push(ms);
      await release(p);
      // The swap tool's refusal of a first press on no node; any other box means the presses
      // did not go where they were meant to.
      const text = await page.evaluate(() => {
        const box = document.querySelector('div.window[role="dialog"]');
        const id = box?.getAttribute("aria-describedby");
        return box ? (id && document.getElementById(id)?.textContent) ?? "" : null;
      });
      if (text === null) result.problems.push("no message box after a press on empty space");
      else if (!text.includes("primul varf")) result.problems.push(`a message box says "${text}"`);
      const enter = (await timed(page, () => key("keyDown"), "key", result.problems)).present;
      if (enter != null) result.enter.push(enter);
      await key("keyUp");
      await idle(page);
      if (await page.$('div.window[role="dialog"]')) {
        throw new Error("Enter did not close the message box");
      }
      if (options.trace) {
        console.log(`  press on empty space: ${ms?.toFixed(2)} ms, Enter: ${enter?.toFixed(2)} ms`);
      }
    }
    for (const e of page.errors) result.problems.push(`in the page: ${e}`);
  } catch (error) {
    result.problems.push(error.message);
  } finally {
    await context?.close();
  }
  return result;
}

// The 63-node exercise of heaptree-exercise --seed S and heaptree-solve's model answer to it,
// made by the native tools in a folder of their own: { tree, answer, lines }, lines counting
// every line but comments (the tree's lines too); null and a reason without the tools.
function exercise(tools, seed) {
  const exerciseTool = path.join(tools, "heaptree-exercise");
  const solveTool = path.join(tools, "heaptree-solve");
  for (const tool of [exerciseTool, solveTool]) {
    if (!fs.existsSync(tool)) return { reason: `no ${tool} (run-web-bench builds it)` };
  }
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "heaptree-web-bench-"));
  try {
    const tree = execFileSync(exerciseTool, ["--nodes", String(kExerciseNodes), "--seed",
                                             String(seed)], { stdio: ["ignore", "pipe", "ignore"] })
      .toString("latin1").trim();
    fs.writeFileSync(path.join(folder, "Pemrak.in"), tree + "\n");
    // The answer to ./Pemrak.in, as a teacher makes it.
    const answer = execFileSync(solveTool, [], { cwd: folder, maxBuffer: 1 << 26 })
      .toString("latin1");
    const lines = answer.split("\n").filter((l) => l.trim() !== "" && !l.startsWith("#")).length;
    return { tree, answer, lines };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The session text up to (not including) the input line at fraction of the answer's input lines.
function answerCut(answer, fraction) {
  const lines = answer.split("\n");
  const inputs = [];
  lines.forEach((line, i) => {
    if (line.trim() !== "" && !line.startsWith("#") && !/^file(-raw)?(\s|$)/.test(line)) {
      inputs.push(i);
    }
  });
  const cut = inputs[Math.floor(fraction * inputs.length)] ?? lines.length;
  return lines.slice(0, cut).join("\n") + "\n";
}

function treeUrl(site, tree) {
  return `${site.url}?${new URLSearchParams({ tree })}`;
}

// Starts the page's program again from session (heaptreePage.startFrom); returns the time from the
// call to the new instance's first present.
async function startFrom(page, session) {
  const before = await page.evaluate(() => heaptreePage.firstFrame);
  const asked = await page.evaluate((text) => {
    const now = performance.now();
    heaptreePage.startFrom(text);
    return now;
  }, session);
  return (await newInstanceShown(page, before)) - asked;
}

// heaptree's page on the exercise's tree, idle, with the input times recorded and a DevTools
// session to send input through; the caller closes the context.
async function openExercise(browser, heaptree, task) {
  const { context, page } = await openFresh(browser, treeUrl(heaptree, task.tree));
  try {
    await idle(page);
    await recordInputTimes(page);
    return { context, page, session: await page.createCDPSession() };
  } catch (error) {
    await context.close();
    throw error;
  }
}

// "Inapoi" on the whole model answer, as described at the top.
async function undos(browser, heaptree, task, options) {
  const result = { press: [], click: [], startFrom: [], problems: [] };
  let context = null;
  try {
    const opened = await openExercise(browser, heaptree, task);
    context = opened.context;
    const { page, session } = opened;
    for (let i = 0; i < options.undos; ++i) {
      result.startFrom.push(await startFrom(page, task.answer));
      const shown = await page.evaluate(() => heaptreePage.firstFrame);
      const button = await control(page, "#undo");
      if (!button) throw new Error('no "Inapoi" button (#undo)');
      if (button.disabled) throw new Error('"Inapoi" is disabled on the whole answer');
      await resetStamps(page);
      await pressAndRelease(session, button);
      const frame = await newInstanceShown(page, shown);
      const r = await page.evaluate(() => ({
        down: webBench.down, click: webBench.click, session: heaptreePage.session(),
      }));
      if (r.down == null || r.click == null) throw new Error('the press on "Inapoi" did not arrive');
      if (!r.session?.includes("\n# inapoi: ")) result.problems.push('"Inapoi" took nothing back');
      result.press.push(frame - r.down);
      result.click.push(frame - r.click);
      if (options.trace) {
        console.log(`  startFrom(answer) to present ${result.startFrom.at(-1).toFixed(1)} ms; ` +
                    `"Inapoi" press to present ${(frame - r.down).toFixed(1)} ms, from the ` +
                    `click ${(frame - r.click).toFixed(1)} ms`);
      }
    }
    for (const e of page.errors) result.problems.push(`in the page: ${e}`);
  } catch (error) {
    result.problems.push(error.message);
  } finally {
    await context?.close();
  }
  return result;
}

// A class's session files reviewed in the teacher's page, as described at the top.
async function classReviews(browser, heaptree, task, options) {
  const result = { ms: [], problems: [] };
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "heaptree-web-bench-class-"));
  try {
    const files = [];
    for (let i = 1; i <= kClassSize; ++i) {
      const file = path.join(folder, `elev${String(i).padStart(2, "0")}.scenario`);
      fs.writeFileSync(file, task.answer, "latin1");
      files.push(file);
    }
    for (let run = 0; run < options.reviews; ++run) {
      let context = null;
      try {
        const opened = await openTeacher(browser, heaptree.url + "profesor.html");
        context = opened.context;
        const page = opened.page;
        await page.evaluate(() => {
          window.webBenchReview = {};
          const input = document.getElementById("review-files");
          input.addEventListener("change", () => (webBenchReview.chosen = performance.now()), true);
          // Added after the page's own listener, so after the review has begun.
          input.addEventListener("change", () => {
            heaptreeTeacher.reviewed().then(() => (webBenchReview.done = performance.now()));
          });
        });
        await (await page.$("#review-files")).uploadFile(...files);
        await page.waitForFunction(() => webBenchReview.done != null,
                                   { timeout: kClassReviewTimeoutMs, polling: 50 });
        const r = await page.evaluate(() => ({
          ms: webBenchReview.done - webBenchReview.chosen,
          rows: [...document.querySelectorAll("#review-table tbody tr")]
            .map((tr) => tr.cells.length),
        }));
        const reviewed = r.rows.filter((cells) => cells > 2).length;
        if (r.rows.length !== kClassSize || reviewed !== kClassSize) {
          result.problems.push(`${reviewed} of ${kClassSize} files reviewed (${r.rows.length} rows)`);
        }
        result.ms.push(r.ms);
        if (options.trace) console.log(`  ${kClassSize} sessions reviewed in ${r.ms.toFixed(0)} ms`);
        for (const e of page.errors) result.problems.push(`in the page: ${e}`);
      } catch (error) {
        result.problems.push(error.message);
      } finally {
        await context?.close();
      }
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
  return result;
}

// Presses on "Indiciu" from four points of the model answer, as described at the top.
async function hints(browser, heaptree, task, options) {
  const result = { press: [], click: [], steps: new Map(), problems: [], shown: true };
  let context = null;
  try {
    const opened = await openExercise(browser, heaptree, task);
    context = opened.context;
    const { page, session } = opened;
    for (const fraction of [0, 0.25, 0.5, 0.75]) {
      if (fraction > 0) await startFrom(page, answerCut(task.answer, fraction));
      for (let i = 0; i < options.hints; ++i) {
        const button = await control(page, "#hint");
        if (!button) throw new Error('no "Indiciu" button (#hint)');
        if (button.disabled) throw new Error('"Indiciu" is disabled');
        await resetStamps(page);
        await pressAndRelease(session, button);
        try {
          await page.waitForFunction(() => webBench.hintShown != null,
                                     { timeout: kHintTimeoutMs, polling: 10 });
        } catch (error) {
          result.shown = false;
          const errors = page.errors.length ? ` (in the page: ${page.errors[0]})` : "";
          throw new Error(`"Indiciu" showed no hint within ${kHintTimeoutMs} ms${errors}`);
        }
        const r = await page.evaluate(() => ({
          down: webBench.down, click: webBench.click, shown: webBench.hintShown,
          step: document.getElementById("hint-text").dataset.pas,
        }));
        result.press.push(r.shown - r.down);
        result.click.push(r.shown - r.click);
        result.steps.set(fraction, r.step);
        if (options.trace) {
          console.log(`  hint at ${fraction} of the answer ("${r.step}"): ` +
                      `${(r.shown - r.down).toFixed(2)} ms`);
        }
      }
    }
    for (const e of page.errors) result.problems.push(`in the page: ${e}`);
  } catch (error) {
    result.problems.push(error.message);
  } finally {
    await context?.close();
  }
  return result;
}

// CPU time of every renderer and GPU process in ms, by process id (SystemInfo.getProcessInfo
// gives the whole process's user and system time in seconds, in steps of a clock tick).
async function processCpuMs(browserSession) {
  const { processInfo } = await browserSession.send("SystemInfo.getProcessInfo");
  return new Map(processInfo.filter(({ type }) => type === "renderer" || type === "GPU")
                   .map(({ type, id, cpuTime }) => [id, { type, ms: cpuTime * 1000 }]));
}

// The CPU time each kind of process took between two readings, over the processes present at
// both. Which renderer hosts the page is not told, so every renderer counts: the page's, and a
// spare one that Chromium may keep started for the next page.
function cpuBetween(before, after, type) {
  let ms = 0;
  for (const [id, now] of after) {
    const then = before.get(id);
    if (now.type === type && then) ms += now.ms - then.ms;
  }
  return ms;
}

// The page's own work over a span: main-thread tasks and script (DevTools metrics, seconds).
async function reading(page, browserSession) {
  return { metrics: await page.metrics(), processes: await processCpuMs(browserSession) };
}

function spanBetween(before, after) {
  return {
    taskMs: (after.metrics.TaskDuration - before.metrics.TaskDuration) * 1000,
    scriptMs: (after.metrics.ScriptDuration - before.metrics.ScriptDuration) * 1000,
    rendererMs: cpuBetween(before.processes, after.processes, "renderer"),
    gpuMs: cpuBetween(before.processes, after.processes, "GPU"),
  };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The first second after idle() still holds the end of the load (the load event, a garbage
// collection of start-up); it is reported apart, and the idle span starts after it.
const kSettleMs = 1000;

async function measureIdle(browser, browserSession, site, seconds) {
  const { context, page } = await openFresh(browser, site.url);
  try {
    await idle(page);
    const atIdle = await reading(page, browserSession);
    await sleep(kSettleMs);
    const settled = await reading(page, browserSession);
    await sleep(seconds * 1000);
    const end = await reading(page, browserSession);
    return { settle: spanBetween(atIdle, settled), idle: spanBetween(settled, end) };
  } finally {
    await context.close();
  }
}

function gzipSize(file) {
  return execFileSync("gzip", ["-9", "-c", file], { maxBuffer: 1 << 30 }).length;
}

function sizes(folder) {
  return fs.readdirSync(folder)
    .filter((name) => fs.statSync(path.join(folder, name)).isFile())
    .sort()
    .map((name) => ({
      name,
      raw: fs.statSync(path.join(folder, name)).size,
      gzip: gzipSize(path.join(folder, name)),
      counted: /\.(wasm|js|mjs)$/.test(name),
    }));
}

// [report] ---------------------------------------------------------------------------------------

const f1 = (v) => (Number.isFinite(v) ? v.toFixed(1) : "-");
const f2 = (v) => (Number.isFinite(v) ? v.toFixed(2) : "-");
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const sum = (values) => values.reduce((total, v) => total + v, 0);

function printRow(what, values, unit) {
  const at = (q) => f1(quantile(values, q)).padStart(8);
  console.log(`  ${what.padEnd(30)} median ${f1(median(values)).padStart(8)}  min ${at(0)}` +
              `  p90 ${at(0.9)}  max ${at(1)} ${unit}  (${values.length} samples)`);
}

function printProblems(problems) {
  const counts = new Map();
  for (const p of problems) counts.set(p, (counts.get(p) ?? 0) + 1);
  for (const [p, n] of counts) console.log(`  problem: ${p}${n > 1 ? ` (x${n})` : ""}`);
}

function printFirstFrames(frames, runs) {
  console.log(`first frame after navigation (fresh context, cold cache), ${runs} alternating ` +
              "loads of each:");
  for (const [name, series] of [["heaptree", frames.heaptree], ["bare-canvas-page", frames.bare]]) {
    console.log(`  ${name}:`);
    for (const name of milestoneNames) {
      if (series.marks[name].length > 0) printRow(`  ${name}`, series.marks[name], "ms");
    }
    printRow("  first frame", series.frame, "ms");
    printProblems(series.problems);
  }
  const ratio = median(frames.heaptree.frame) / median(frames.bare.frame);
  console.log(`  heaptree / bare = ${f2(ratio)} (target: at most ${targets.firstFrameRatio})`);
  printRow("paired: heaptree - bare", frames.paired, "ms");
  return ratio;
}

function printClicks(click, title) {
  console.log(`${title} (the event's time stamp to the last present after idle()):`);
  printRow("press on a node, swap tool", click.node, "ms");
  if (click.nodeLog.length > 0) printRow("press on a node to its log line", click.nodeLog, "ms");
  printRow("press on empty space (box)", click.empty, "ms");
  printRow("Enter closes the box", click.enter, "ms");
  const presses = click.node.concat(click.empty);
  const slow = presses.filter((ms) => ms >= targets.clickMs).length;
  if (slow > 0) {
    console.log(`  (${slow} of ${presses.length} presses took ${targets.clickMs} ms or more)`);
  }
  printProblems(click.problems);
}

function printUndo(undo, task, seed) {
  console.log(`"Inapoi" on the model answer of heaptree-exercise --nodes ${kExerciseNodes} ` +
              `--seed ${seed} (${task.lines} lines besides comments), to the new instance's ` +
              "first present:");
  printRow("startFrom(answer), played quietly", undo.startFrom, "ms");
  printRow('"Inapoi", from the press', undo.press, "ms");
  printRow('"Inapoi", from the click', undo.click, "ms");
  printProblems(undo.problems);
}

function printHints(hint) {
  console.log('"Indiciu" to the hint\'s sentence in #hint-text, from the start and from the ' +
              "answer cut at 1/4, 1/2, 3/4:");
  printRow("from the press", hint.press, "ms");
  printRow("from the click", hint.click, "ms");
  for (const [fraction, step] of hint.steps) console.log(`  at ${fraction}: data-pas "${step}"`);
  printProblems(hint.problems);
}

function printClassReviews(review, task, seed) {
  console.log(`${kClassSize} session files reviewed in the teacher's page, each the model answer ` +
              `of heaptree-exercise --nodes ${kExerciseNodes} --seed ${seed} (${task.lines} lines ` +
              "besides comments), from the files chosen to the table complete:");
  printRow("the class", review.ms, "ms");
  printProblems(review.problems);
}

function printIdle(idleRuns, seconds) {
  const page = (t) => `${f2(t.taskMs)} tasks, ${f2(t.scriptMs)} script`;
  const processes = (t) => `${f1(t.rendererMs)} renderers, ${f1(t.gpuMs)} GPU`;
  console.log(`CPU in ms, ${kIdleTrials} trials: the page's main-thread tasks and script; the CPU ` +
              "time of all renderer processes and of the GPU process");
  for (const [name, trials] of idleRuns) {
    console.log(`  ${name}, the first ${kSettleMs / 1000} s after idle():`);
    console.log(`    ${trials.map((t) => `[${page(t.settle)}]`).join("  ")}`);
    console.log(`  ${name}, the next ${seconds} s without input:`);
    console.log(`    ${trials.map((t) => `[${page(t.idle)}; ${processes(t.idle)}]`).join("  ")}`);
  }
}

function printSizes(folder, files) {
  console.log(`size of ${folder} (gzip -9 of each file):`);
  for (const file of files) {
    console.log(`  ${file.name.padEnd(20)} ${kb(file.raw).padStart(10)} raw ` +
                `${kb(file.gzip).padStart(10)} gzipped${file.counted ? "" : "  (not counted)"}`);
  }
  const counted = files.filter((file) => file.counted);
  const engine = files.filter((file) => /^heaptree\.(wasm|js)$/.test(file.name));
  console.log(`  wasm and JavaScript (${counted.map((file) => file.name).join(" + ")}): ` +
              `${kb(sum(counted.map((file) => file.raw)))} raw, ` +
              `${kb(sum(counted.map((file) => file.gzip)))} gzipped; heaptree.wasm + ` +
              `heaptree.js alone ${kb(sum(engine.map((file) => file.gzip)))} gzipped`);
  return counted.length ? sum(counted.map((file) => file.gzip)) : NaN;
}

function verdict(measured, met) {
  if (!Number.isFinite(measured)) return "NOT MEASURED";
  return met ? "met" : "MISSED";
}

// rows: [what, measured as shown, target as shown, measured, met]
function printTargets(rows) {
  console.log(`\n${"measure".padEnd(46)} ${"measured".padEnd(24)} ${"target".padEnd(11)} verdict`);
  for (const [what, shown, target, measured, met] of rows) {
    console.log(`${what.padEnd(46)} ${shown.padEnd(24)} ${target.padEnd(11)} ` +
                verdict(measured, met));
  }
}

// [main] -----------------------------------------------------------------------------------------

const pressRow = (what, presses) => {
  const m = median(presses);
  return [what, `${f1(m)} ms (${f1(quantile(presses, 1))})`, `< ${targets.clickMs} ms`, m,
          m < targets.clickMs];
};

async function main() {
  const options = parseOptions(process.argv.slice(2));
  const wanted = (name) => options.only.has(name);
  const servers = [await serve(options.site), await serve(options.bareSite)];
  const heaptree = { name: "heaptree", url: servers[0].url };
  const bare = { name: "bare-canvas-page", url: servers[1].url };
  const chromium = await launch();
  const browser = chromium.browser;
  const rows = [];
  try {
    console.log(`web-bench: ${await browser.version()}, headless, device pixel ratio 1`);
    console.log(`  heaptree: ${options.site}\n  bare:     ${options.bareSite}`);

    if (wanted("first-frame")) {
      const ratio = printFirstFrames(await firstFrames(browser, heaptree, bare, options),
                                     options.runs);
      rows.push(["first frame, heaptree / bare (medians)", f2(ratio),
                 `<= ${targets.firstFrameRatio}`, ratio, ratio <= targets.firstFrameRatio]);
    }

    if (wanted("click")) {
      const click = await clicks(browser, heaptree, options);
      printClicks(click, "click to present");
      rows.push(pressRow("press to present, median (max)", click.node.concat(click.empty)));
    }

    if (wanted("mistakes")) {
      const click = await clicks(browser, heaptree, options, { mistakes: true });
      printClicks(click, 'click to present with "Arata greselile" on');
      rows.push(pressRow('the same, "Arata greselile" on', click.node.concat(click.empty)));
    }

    if (wanted("undo") || wanted("hint") || wanted("review")) {
      const task = options.tools ? exercise(options.tools, options.seed)
                                 : { reason: "no --tools folder" };
      // Each measured on the exercise, or said why not; judged on the median of its samples.
      const row = async (what, run, print, samples, targetMs) => {
        const result = task.reason ? { problems: [task.reason] } : await run();
        if (task.reason) printProblems(result.problems);
        else print(result);
        const values = task.reason ? [] : samples(result) ?? [];
        const m = median(values);
        rows.push([what, `${f1(m)} ms (${f1(quantile(values, 1))})`, `< ${targetMs} ms`, m,
                   m < targetMs]);
      };
      if (wanted("undo")) {
        await row(`"Inapoi", ${kExerciseNodes}-node answer, median (max)`,
                  () => undos(browser, heaptree, task, options),
                  (r) => printUndo(r, task, options.seed), (r) => r.press, targets.undoMs);
      }
      if (wanted("review")) {
        await row(`a class of ${kClassSize} reviewed, median (max)`,
                  () => classReviews(browser, heaptree, task, options),
                  (r) => printClassReviews(r, task, options.seed), (r) => r.ms,
                  targets.classReviewMs);
      }
      if (wanted("hint")) {
        await row('"Indiciu", click to its sentence, median (max)',
                  () => hints(browser, heaptree, task, options), printHints, (r) => r.click,
                  targets.hintMs);
      }
    }

    if (wanted("idle")) {
      const browserSession = await browser.target().createCDPSession();
      const idleRuns = new Map([[heaptree.name, []], [bare.name, []]]);
      const idleProblems = [];
      for (let i = 0; i < kIdleTrials; ++i) {
        for (const site of [heaptree, bare]) {
          try {
            idleRuns.get(site.name).push(
              await measureIdle(browser, browserSession, site, options.idleSeconds));
          } catch (error) {
            idleProblems.push(`${site.name}: ${error.message}`);
          }
        }
      }
      printIdle(idleRuns, options.idleSeconds);
      printProblems(idleProblems);
      // Judged on the median of the trials: Chromium's own housekeeping (a garbage collection, a
      // timer of its own) lands in one trial now and then, on the bare page as well.
      const idleTasks = (name) => idleRuns.get(name).map((t) => t.idle.taskMs);
      const idleMedian = median(idleTasks(heaptree.name));
      rows.push([`main-thread CPU, ${options.idleSeconds} s idle, median (max; bare)`,
                 `${f2(idleMedian)} ms (${f2(quantile(idleTasks(heaptree.name), 1))}; ` +
                 `${f2(median(idleTasks(bare.name)))})`, `< ${targets.idleMs} ms`, idleMedian,
                 idleMedian < targets.idleMs]);
    }

    if (wanted("size")) {
      const gzipTotal = printSizes(options.site, sizes(options.site));
      rows.push(["wasm + JavaScript, gzip -9", kb(gzipTotal), `< ${kb(targets.gzipBytes)}`,
                 gzipTotal, gzipTotal < targets.gzipBytes]);
    }

    printTargets(rows);
  } finally {
    await chromium.close();
    for (const server of servers) await server.close();
  }
}

main().catch((error) => {
  console.error(`web-bench: ${error.stack ?? error}`);
  process.exit(1);
});
