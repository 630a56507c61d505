// The build's packages beside the site folder: heaptree-scorm12.zip (one tree per student, 12
// nodes, practice) and each page of the site as one self-contained file (heaptree.html from
// index.html, profesor.html when the site has one).
//
//   node make_packages.mjs SITE OUT

import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: node make_packages.mjs SITE OUT');
  process.exit(2);
}
// The site's own copies of the modules: the ones the teacher's page runs.
const { scormPackage } = await import(pathToFileURL(path.join(site, 'scorm_package.js')).href);
const { singleFile } = await import(pathToFileURL(path.join(site, 'single_file.js')).href);

const read = async (name) => {
  const file = path.join(site, name);
  return fs.existsSync(file) && fs.statSync(file).isFile() ? new Uint8Array(fs.readFileSync(file)) : null;
};

fs.writeFileSync(path.join(out, 'heaptree-scorm12.zip'), await scormPackage({ perStudent: true, nodes: 12, test: false }, read));
const pages = { 'index.html': 'heaptree.html', 'profesor.html': 'profesor.html' };
for (const [page, single] of Object.entries(pages)) {
  if (await read(page)) fs.writeFileSync(path.join(out, single), await singleFile(page, read));
}
