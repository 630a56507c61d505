// The site's pages as the browser gets them: each with the stylesheets it links put inside it
// (stylesInside in single_file.js). The stylesheets, and the modules that do it, are the site's
// own copies, where the build has put them.
//
//   node make_pages.mjs PAGE SITE      writes SITE/<PAGE's name>

import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [page, site] = process.argv.slice(2);
if (!page || !site) {
  console.error('usage: node make_pages.mjs PAGE SITE');
  process.exit(2);
}
const { stylesInside } = await import(pathToFileURL(path.join(site, 'single_file.js')).href);
const name = path.basename(page);
const read = async (file) => {
  const at = file === name ? page : path.join(site, file);
  return fs.existsSync(at) && fs.statSync(at).isFile() ? new Uint8Array(fs.readFileSync(at)) : null;
};
fs.writeFileSync(path.join(site, name), await stylesInside(name, read));
