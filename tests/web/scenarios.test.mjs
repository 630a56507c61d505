// Every scenario of the tools' tests, of the Windows comparison and the demo, played in the page
// with real pointer and key events and checked after every line against heaptree-replay.

import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launch, Person } from './lib/browser.mjs';
import { nativeRun } from './lib/native.mjs';
import { siteOptions } from './lib/options.mjs';
import { playScenario } from './lib/play.mjs';
import { serve } from './lib/server.mjs';

const o = siteOptions();
const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const scenarios = [
  ...['tests/tools/scenarios', 'tests/windows/scenarios'].flatMap((dir) =>
    fs.readdirSync(path.join(source, dir)).filter((f) => f.endsWith('.scenario')).sort()
      .map((f) => path.join(dir, f))),
  'examples/demo.scenario',
];

let server, session, person;
before(async () => {
  server = await serve(o.site);
  session = await launch({ scale: o.scale ?? 1 });
  person = await Person.open(session, server.url + 'index.html');
});
after(async () => {
  await session?.close();
  await server?.close();
});

test('the page runs at the device scale asked for', () => {
  if (person.dpr !== (o.scale ?? 1)) throw new Error(`devicePixelRatio ${person.dpr}, asked ${o.scale}`);
});

for (const scenario of scenarios) {
  test(scenario, { timeout: 60000 }, async () => {
    const native = nativeRun(o, path.join(source, scenario));
    try {
      await playScenario(person, native, server.url);
    } finally {
      fs.rmSync(native.folder, { recursive: true, force: true });
    }
  });
}
