// The command line every browser test takes from CTest:
//   --site DIR --replay heaptree-replay --plan heaptree-web-plan [--scale N]
//   [--solve heaptree-solve] [--review heaptree-review]
//   [--device WIDTHxHEIGHT]
// A site folder that was never built skips the test (exit 77) with one line that says why.

import fs from 'node:fs';
import path from 'node:path';

export const skipCode = 77;

export function options(argv = process.argv.slice(2)) {
  const o = {};
  for (let i = 0; i < argv.length; i += 2) {
    const [name, value] = [argv[i], argv[i + 1]];
    if (value === undefined) throw new Error(`${name} needs a value`);
    if (name === '--site') o.site = value;
    else if (name === '--replay') o.replay = value;
    else if (name === '--plan') o.plan = value;
    else if (name === '--scale') o.scale = Number(value);
    else if (name === '--solve') o.solve = value;
    else if (name === '--review') o.review = value;
    else if (name === '--device') o.device = value;
    else throw new Error(`unknown option ${name}`);
  }
  return o;
}

// The options, once the site folder is known to be built; otherwise the process ends skipped.
export function siteOptions() {
  const o = options();
  if (!o.site || !fs.existsSync(path.join(o.site, 'index.html'))) {
    console.log(`skipped: no web build in ${o.site} (scripts/build-web builds it)`);
    process.exit(skipCode);
  }
  return o;
}
