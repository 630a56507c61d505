// web-bench: the web edition in headless Chromium, against bare-canvas-page (one canvas filled
// once by a program from the same toolchain), both measured in the same run.
//
//   node web_bench.mjs --site DIR --bare-site DIR [--runs N] [--presses N] [--idle-seconds S]
//                      [--trace]
//
// run-web-bench (in this folder) builds the bare page and calls this with the right folders.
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
//     shared machine than either median. Two milestones on the same clock show where the time went:
//     DOMContentLoaded and the wasm module received (its responseEnd).
//   - click to present: on heaptree's page (bundled sample tree), presses on the main window's
//     client canvas dispatched through DevTools: with the swap tool, on a node (picks, then
//     swaps) and on empty space (a message box opens; Enter closes it, timed too). A capture
//     listener on window records the event's own timeStamp (the browser's time of the input,
//     on the performance.now() clock); after heaptreePage.idle() the figure is
//     heaptreePage.lastPresent minus that stamp. Press and release are sent apart, so the
//     figure is the press alone. Presses alternate between two points of each kind, so that
//     no two make a double click. The target is judged on the median of all presses.
//   - idle CPU: after the first frame and idle(), one second to let the load's tail pass
//     (reported apart), then S seconds without input, five trials of each page: the page's
//     main-thread task and script time (DevTools Performance.getMetrics TaskDuration,
//     ScriptDuration) and the CPU time of all renderer processes and of the GPU process
//     (SystemInfo.getProcessInfo, in clock ticks of 10 ms). The figure judged is the median of
//     the trials' task time, with the bare page's beside it as the floor.
//   - size: every file of the site, raw and through gzip -9 (each file on its own, as a server
//     sends them); the target counts every .wasm and .js file (heaptree.wasm, heaptree.js,
//     page.js).
//
// Sections: [options] [statistics] [static server] [browser] [measures] [report] [main]

import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { launch, within } from "../../tests/web/lib/browser.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");

// [options] --------------------------------------------------------------------------------------

const targets = {
  firstFrameRatio: 2.0,  // heaptree's first frame over the bare page's, at most
  clickMs: 16,           // press to present, under
  idleMs: 10,            // CPU over the idle seconds, under
  gzipBytes: 200 * 1024, // wasm and JavaScript gzipped together, under
};

const kFirstFrameTimeoutMs = 20000;  // a page that shows nothing for this long is a failure
const kIdleTimeoutMs = 10000;
const kIdleTrials = 5;

// Client points of the main window on the bundled sample tree (examples/Pemrak.in): the swap
// tool's radio button, the root and its left child, and two points with no node near them.
const swapRadioButton = { x: 1100, y: 85 };
const nodes = [{ x: 500, y: 50 }, { x: 260, y: 150 }];
const emptySpace = [{ x: 100, y: 480 }, { x: 700, y: 480 }];

function usage(problem) {
  if (problem) console.error(`web-bench: ${problem}`);
  console.error(
    "usage: web_bench.mjs --site DIR --bare-site DIR [--runs N] [--presses N] " +
      "[--idle-seconds S] [--trace]");
  process.exit(2);
}

function parseOptions(argv) {
  const options = { runs: 15, presses: 50, idleSeconds: 5, trace: false, site: "", bareSite: "" };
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
    else if (option === "--runs") options.runs = number;
    else if (option === "--presses") options.presses = number;
    else if (option === "--idle-seconds") options.idleSeconds = number;
    else usage(`unknown option ${option}`);
  }
  for (const key of ["runs", "presses", "idleSeconds"]) {
    if (!Number.isInteger(options[key]) || options[key] < 1) usage(`--${key} must be 1 or more`);
  }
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

// Opens the page in a fresh context and waits for its first frame; the caller closes the context.
async function openFresh(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto(url, { waitUntil: "domcontentloaded", timeout: kFirstFrameTimeoutMs });
    await page.waitForFunction(
      () => window.heaptreePage?.firstFrame != null || window.heaptreePage?.exitCode != null,
      { timeout: kFirstFrameTimeoutMs });
    const state = await page.evaluate(() => ({
      firstFrame: heaptreePage.firstFrame,
      exitCode: heaptreePage.exitCode,
    }));
    if (state.firstFrame == null) {
      throw new Error(`ended with code ${state.exitCode} before its first frame`);
    }
    return { context, page, firstFrame: state.firstFrame };
  } catch (error) {
    // A page left open would go on running beside the next ones.
    await context.close();
    throw error;
  }
}

function idle(page) {
  return within(kIdleTimeoutMs, "idle()", page.evaluate(() => heaptreePage.idle()));
}

// [measures] -------------------------------------------------------------------------------------

// Where the time before the first frame went, on the same clock: the page's parsing done, the
// wasm module received.
function milestones() {
  const navigation = performance.getEntriesByType("navigation")[0];
  const wasm = performance.getEntriesByType("resource").find((e) => /\.wasm$/.test(e.name));
  return { parsed: navigation?.domContentLoadedEventEnd, wasm: wasm?.responseEnd };
}

async function measureFirstFrame(browser, site, series, trace) {
  try {
    const { context, page, firstFrame } = await openFresh(browser, site.url);
    const { parsed, wasm } = await page.evaluate(milestones);
    await context.close();
    if (series) {
      series.frame.push(firstFrame);
      if (parsed != null) series.parsed.push(parsed);
      if (wasm != null) series.wasm.push(wasm);
    }
    if (trace) {
      console.log(`  ${site.name}: DOMContentLoaded ${parsed?.toFixed(1)} ms, wasm received ` +
                  `${wasm?.toFixed(1)} ms, first frame ${firstFrame.toFixed(1)} ms`);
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
    parsed: [], wasm: [], frame: [], problems: [],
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

// Every press and key on the page leaves its own time stamp here, before the page sees it.
async function recordInputTimes(page) {
  await page.evaluate(() => {
    window.webBench = { down: null, key: null };
    addEventListener("mousedown", (e) => (webBench.down = e.timeStamp), { capture: true });
    addEventListener("keydown", (e) => (webBench.key = e.timeStamp), { capture: true });
  });
}

// Sends one event, waits for the program to be idle, and returns the time from the event's own
// stamp to the last present; null and a problem when nothing was presented after it.
async function timed(page, send, stampName, problems) {
  await page.evaluate(() => {
    webBench.down = null;
    webBench.key = null;
  });
  await send();
  await idle(page);
  const r = await page.evaluate((name) => ({
    stamp: webBench[name],
    present: heaptreePage.lastPresent,
    exitCode: heaptreePage.exitCode,
  }), stampName);
  if (r.exitCode != null) throw new Error(`the program ended (code ${r.exitCode})`);
  if (r.stamp == null) {
    problems.push(`no ${stampName} event reached the page`);
    return null;
  }
  if (r.present == null || r.present < r.stamp) {
    problems.push(`nothing presented after a ${stampName === "down" ? "press" : "key"}`);
    return null;
  }
  return r.present - r.stamp;
}

async function clicks(browser, heaptree, options) {
  const result = { node: [], empty: [], enter: [], problems: [] };
  let context = null;
  try {
    const opened = await openFresh(browser, heaptree.url);
    context = opened.context;
    const page = opened.page;
    await idle(page);
    const canvas = await mainCanvas(page);
    if (!canvas) throw new Error('no div.window[role="application"] canvas.client');
    if (canvas.width !== 1214 || canvas.height !== 635) {
      result.problems.push(`client canvas is ${canvas.width} x ${canvas.height}, not 1214 x 635`);
    }
    await recordInputTimes(page);
    const session = await page.createCDPSession();
    const at = (p) => ({
      x: canvas.left + (p.x + 0.5) * canvas.scale,
      y: canvas.top + (p.y + 0.5) * canvas.scale,
    });
    const mouse = (type, p) => session.send("Input.dispatchMouseEvent", {
      type, ...at(p), button: "left", buttons: type === "mousePressed" ? 1 : 0, clickCount: 1,
    });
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
      const ms = await timed(page, press(p), "down", result.problems);
      if (ms != null) result.node.push(ms);
      await release(p);
      if (options.trace) console.log(`  press on node (${p.x}, ${p.y}): ${ms?.toFixed(2)} ms`);
    }
    // A press on empty space with nothing picked opens a verdict box; Enter closes it.
    const boxes = Math.max(1, Math.round(options.presses / 5));
    for (let i = 0; i < boxes; ++i) {
      const p = emptySpace[i % 2];
      const ms = await timed(page, press(p), "down", result.problems);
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
      const enter = await timed(page, () => key("keyDown"), "key", result.problems);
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
    printRow("  DOMContentLoaded", series.parsed, "ms");
    printRow("  wasm received", series.wasm, "ms");
    printRow("  first frame", series.frame, "ms");
    printProblems(series.problems);
  }
  const ratio = median(frames.heaptree.frame) / median(frames.bare.frame);
  console.log(`  heaptree / bare = ${f2(ratio)} (target: at most ${targets.firstFrameRatio})`);
  printRow("paired: heaptree - bare", frames.paired, "ms");
  return ratio;
}

function printClicks(click) {
  console.log("click to present (the event's time stamp to the last present after idle()):");
  printRow("press on a node, swap tool", click.node, "ms");
  printRow("press on empty space (box)", click.empty, "ms");
  printRow("Enter closes the box", click.enter, "ms");
  printProblems(click.problems);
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

async function main() {
  const options = parseOptions(process.argv.slice(2));
  const servers = [await serve(options.site), await serve(options.bareSite)];
  const heaptree = { name: "heaptree", url: servers[0].url };
  const bare = { name: "bare-canvas-page", url: servers[1].url };
  const chromium = await launch();
  const browser = chromium.browser;
  try {
    console.log(`web-bench: ${await browser.version()}, headless, device pixel ratio 1`);
    console.log(`  heaptree: ${options.site}\n  bare:     ${options.bareSite}`);

    const ratio = printFirstFrames(await firstFrames(browser, heaptree, bare, options),
                                   options.runs);

    const click = await clicks(browser, heaptree, options);
    printClicks(click);
    const presses = click.node.concat(click.empty);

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

    const gzipTotal = printSizes(options.site, sizes(options.site));

    const clickMedian = median(presses);
    printTargets([
      ["first frame, heaptree / bare (medians)", f2(ratio), `<= ${targets.firstFrameRatio}`,
       ratio, ratio <= targets.firstFrameRatio],
      ["press to present, median (max)", `${f1(clickMedian)} ms (${f1(quantile(presses, 1))})`,
       `< ${targets.clickMs} ms`, clickMedian, clickMedian < targets.clickMs],
      [`main-thread CPU, ${options.idleSeconds} s idle, median (max; bare)`,
       `${f2(idleMedian)} ms (${f2(quantile(idleTasks(heaptree.name), 1))}; ` +
       `${f2(median(idleTasks(bare.name)))})`, `< ${targets.idleMs} ms`, idleMedian,
       idleMedian < targets.idleMs],
      ["wasm + JavaScript, gzip -9", kb(gzipTotal), `< ${kb(targets.gzipBytes)}`, gzipTotal,
       gzipTotal < targets.gzipBytes],
    ]);
    const slow = presses.filter((ms) => ms >= targets.clickMs).length;
    if (slow > 0) {
      console.log(`(${slow} of ${presses.length} presses took ${targets.clickMs} ms or more)`);
    }
  } finally {
    await chromium.close();
    for (const server of servers) await server.close();
  }
}

main().catch((error) => {
  console.error(`web-bench: ${error.stack ?? error}`);
  process.exit(1);
});
