// ?tree=TEXT: TEXT, decoded as URLSearchParams decodes it, is the tree file; an empty ?tree= is
// an empty file; without it the bundled sample. Each start is compared with heaptree-replay's.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { shotOfTree } from './lib/native.mjs';
import { site, source } from './lib/site.mjs';

const s = site();
const sample = fs.readFileSync(path.join(source, 'examples/Pemrak.in'));

// Query, then the tree file's text it means. Each case draws a tree no other case draws.
const cases = [
  ['?tree=4+10+3+5', '4 10 3 5'],
  ['?tree=1+-2', '1 -2'],                      // + is a blank
  ['?tree=1%2B-2', '1+-2'],                    // %2B is a plus: the second number is not one
  ['?tree=%EF%BB%BF7%0D%0A8', '\uFEFF7\r\n8'], // a byte-order mark, a Windows line end
  ['?tree=12%C8%9B3', '12\u021B3'],            // UTF-8 beyond ASCII stops the reading
  ['?other=5&tree=9+8+7&x=', '9 8 7'],
  ['?tree=', ''],
  ['', null],
];

test('each ?tree= starts the program on the file it means', async () => {
  const shots = [];
  for (const [query, text] of cases) {
    const bytes = text === null ? sample : Buffer.from(text, 'utf8');
    const png = shotOfTree(s.o, bytes);
    // A case that drew the same as another could not tell their decodings apart.
    assert.ok(!shots.some((other) => other.equals(png)), `${query} draws what an earlier case draws`);
    shots.push(png);
    await s.person.goto(s.url(query));
    await s.person.assertCanvas(png, `index.html${query}`);
    const end = await s.person.end();
    assert.equal(end.exitCode, null, `${query}: the program ended`);
  }
});
