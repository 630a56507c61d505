// The files a page of the site loads: its scripts, modules and stylesheets, what those import,
// and every site file their code fetches by name. The platform package carries exactly these, and
// the single-file pages hold them inside. Read from node (the build) and from the browser (the
// teacher's page) alike: read(name) gives a file's bytes, or null when the site has no such file.

const decoder = new TextDecoder();

// A name inside the site, or null for what is not a file of it (another site, data, an anchor).
export function siteName(reference, from) {
  if (/^([a-z][a-z0-9+.-]*:|\/\/|#)/i.test(reference)) return null;
  const bare = reference.split(/[?#]/)[0];
  if (bare === '') return null;
  const parts = from.split('/').slice(0, -1);
  for (const part of bare.split('/')) {
    if (part === '..') {
      if (parts.length === 0) return null; // above the site
      parts.pop();
    } else if (part !== '.' && part !== '') {
      parts.push(part);
    }
  }
  return parts.join('/');
}

// What a file refers to: [{ name, kind }] with kind 'script', 'module', 'style' or 'data'.
export function references(name, text) {
  const found = [];
  const add = (reference, kind) => {
    const target = siteName(reference, name);
    if (target !== null) found.push({ name: target, kind });
  };
  if (/\.html?$/.test(name)) {
    for (const m of text.matchAll(/<script\b([^>]*)>/gi)) {
      const src = /\bsrc\s*=\s*["']([^"']+)["']/i.exec(m[1]);
      if (src) add(src[1], /\btype\s*=\s*["']module["']/i.test(m[1]) ? 'module' : 'script');
    }
    for (const m of text.matchAll(/<link\b([^>]*)>/gi)) {
      const href = /\bhref\s*=\s*["']([^"']+)["']/i.exec(m[1]);
      const rel = /\brel\s*=\s*["']([^"']+)["']/i.exec(m[1]);
      if (href && rel && /\bstylesheet\b/i.test(rel[1])) add(href[1], 'style');
    }
  } else if (/\.m?js$/.test(name)) {
    for (const m of text.matchAll(/\b(?:import|export)\s[^'";]*?\bfrom\s*(['"])([^'"]+)\1/g)) add(m[2], 'module');
    for (const m of text.matchAll(/\bimport\s*(['"])([^'"]+)\1/g)) add(m[2], 'module');
    for (const m of text.matchAll(/\bimport\(\s*(['"])([^'"]+)\1\s*\)/g)) add(m[2], 'module');
    for (const m of text.matchAll(/\bfetch\(\s*(['"])([^'"]+)\1/g)) add(m[2], 'data');
  } else if (/\.css$/.test(name)) {
    for (const m of text.matchAll(/url\(\s*(['"]?)([^'")]+)\1\s*\)/g)) add(m[2], 'data');
    for (const m of text.matchAll(/@import\s+(['"])([^'"]+)\1/g)) add(m[2], 'style');
  }
  return found;
}

// Every file the page `entry` loads, entry included: Map name -> { bytes, kind }, in the order
// found. A fetched name the site does not have is left out (the page copes with its absence);
// a missing script, module or stylesheet is an error.
export async function pageFiles(entry, read) {
  const files = new Map();
  const queue = [{ name: entry, kind: 'page' }];
  while (queue.length > 0) {
    const { name, kind } = queue.shift();
    if (files.has(name)) continue;
    const bytes = await read(name);
    if (bytes === null) {
      if (kind === 'data') continue;
      throw new Error(`${entry} loads ${name}, which the site does not have`);
    }
    files.set(name, { bytes, kind });
    if (kind !== 'data') queue.push(...references(name, decoder.decode(bytes)));
  }
  return files;
}

// read() in the browser: the site's files beside the page that runs this module.
export async function fetchRead(name) {
  try {
    const answer = await fetch(name);
    return answer.ok ? new Uint8Array(await answer.arrayBuffer()) : null;
  } catch (e) {
    return null;
  }
}
