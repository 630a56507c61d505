// The set-up every page test shares: the site served, one browser, one page, and the native
// binaries, for the tests of one file.

import path from 'node:path';
import { after, afterEach, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launch, Person } from './browser.mjs';
import { siteOptions } from './options.mjs';
import { serve } from './server.mjs';

export const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

// Options (the process ends skipped without a built site) and a context the hooks fill in:
// {o, server, session, person, url(query)}.
// scale: the device scale when the command line gives none.
export function site({ scale } = {}) {
  const o = siteOptions();
  const context = { o, url: (query = '') => context.server.url + 'index.html' + query };
  before(async () => {
    context.server = await serve(o.site);
    context.session = await launch({ scale: o.scale ?? scale ?? 1 });
    context.person = await Person.open(context.session, context.url());
  });
  // Whatever a test did, nothing may go uncaught in the page.
  afterEach(async () => {
    const errors = await context.person.takeErrors();
    if (errors.length > 0) throw new Error(`uncaught in the page: ${errors.join('; ')}`);
  });
  after(async () => {
    await context.session?.close();
    await context.server?.close();
  });
  return context;
}
