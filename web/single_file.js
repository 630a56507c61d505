// A page of the site as one self-contained HTML file, for a USB stick or an e-mail: opened from
// the disk (file://), where a browser loads no module and fetches no file, it needs nothing
// else. Scripts and stylesheets go inside the page; each module becomes a data: address with its
// own imports rewritten the same way; every other file the code fetches by name (the wasm, the
// sample tree) is answered from inside the page by a fetch that knows them. Works in node (the
// build) and in the browser.

import { pageFiles, references, siteName } from './page_files.js';

const decoder = new TextDecoder();

const types = {
  wasm: 'application/wasm',
  js: 'text/javascript',
  css: 'text/css',
  html: 'text/html',
  png: 'image/png',
  svg: 'image/svg+xml',
  json: 'application/json',
};

function typeOf(name) {
  return types[name.split('.').pop().toLowerCase()] || 'application/octet-stream';
}

function base64(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 8192) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
  return btoa(binary);
}

// Text that goes inside <script> or <style> unchanged in meaning: no end tag inside it.
function inlineSafe(text, tag) {
  return text.replace(new RegExp(`</(${tag})`, 'gi'), '<\\/$1');
}

// The page's text with each stylesheet of the site it links put inside it, where its <link> was:
// the browser draws the page as soon as it has it, with no stylesheet to ask for and wait on,
// and the program's files are then the first it fetches. The site serves its pages so (the build
// writes them). A stylesheet that refers to other files (url(), @import) stays linked: moved into
// the page, those would be looked for beside the page.
export async function stylesInside(entry, read) {
  const page = await read(entry);
  if (page === null) throw new Error(`the site has no ${entry}`);
  let html = decoder.decode(page);
  for (const link of new Set(Array.from(html.matchAll(/<link\b[^>]*>/gi), (m) => m[0]))) {
    const ref = references(entry, link)[0];
    if (!ref || ref.kind !== 'style') continue;
    const bytes = await read(ref.name);
    if (bytes === null) throw new Error(`${entry} links ${ref.name}, which the site does not have`);
    const css = decoder.decode(bytes);
    if (references(ref.name, css).length > 0) continue;
    html = html.split(link).join(`<style>\n${inlineSafe(css, 'style')}</style>`);
  }
  return html;
}

export async function singleFile(entry, read) {
  const files = await pageFiles(entry, read);
  const text = (name) => decoder.decode(files.get(name).bytes);
  const moduleUrls = new Map();
  const making = new Set();

  // The module's text with every import of a site module pointing at that module's data: address.
  function moduleText(name) {
    const rewrite = (m, head, quote, specifier) => {
      const target = siteName(specifier, name);
      if (target === null || !files.has(target)) return m;
      return `${head}${quote}${moduleUrl(target)}${quote}`;
    };
    return text(name)
      .replace(/(\b(?:import|export)\s[^'";]*?\bfrom\s*)(['"])([^'"]+)\2/g, rewrite)
      .replace(/(\bimport\s*\(?\s*)(['"])([^'"]+)\2/g, rewrite);
  }

  function moduleUrl(name) {
    if (moduleUrls.has(name)) return moduleUrls.get(name);
    if (making.has(name)) throw new Error(`${name} imports itself through others: one file cannot hold that`);
    making.add(name);
    const url = 'data:text/javascript;base64,' + base64(new TextEncoder().encode(moduleText(name)));
    making.delete(name);
    moduleUrls.set(name, url);
    return url;
  }

  function styleText(name) {
    return text(name).replace(/url\(\s*(['"]?)([^'")]+)\1\s*\)/g, (m, quote, ref) => {
      const target = references(name, `url(${ref})`)[0];
      if (!target || !files.has(target.name)) return m;
      return `url("data:${typeOf(target.name)};base64,${base64(files.get(target.name).bytes)}")`;
    });
  }

  const fetched = {};
  for (const [name, file] of files) {
    if (file.kind === 'data') fetched[name] = [typeOf(name), base64(file.bytes)];
  }
  const answerer = `<script>
// The site's files this page fetches, answered from inside it.
(() => {
  const files = ${JSON.stringify(fetched)};
  const fetchOnline = window.fetch.bind(window);
  window.fetch = (input, init) => {
    const address = new URL(typeof input === 'string' ? input : input.url, document.baseURI).href;
    for (const name of Object.keys(files)) {
      if (new URL(name, document.baseURI).href !== address) continue;
      const bytes = Uint8Array.from(atob(files[name][1]), (c) => c.charCodeAt(0));
      return Promise.resolve(new Response(bytes, { status: 200, headers: { 'Content-Type': files[name][0] } }));
    }
    return fetchOnline(input, init);
  };
})();
</script>`;

  let html = text(entry);
  html = html.replace(/<script\b([^>]*)>\s*<\/script>/gi, (m, attributes) => {
    const src = /\bsrc\s*=\s*["']([^"']+)["']/i.exec(attributes);
    const ref = src ? references(entry, `<script${attributes}>`)[0] : null;
    if (!ref || !files.has(ref.name)) return m;
    const body = ref.kind === 'module' ? moduleText(ref.name) : text(ref.name);
    const rest = attributes.replace(src[0], '').replace(/\s+(defer|async)\b/gi, '');
    return `<script${rest}>${inlineSafe(body, 'script')}</script>`;
  });
  html = html.replace(/<link\b([^>]*)>/gi, (m, attributes) => {
    const ref = references(entry, m)[0];
    if (ref && ref.kind === 'style' && files.has(ref.name)) return `<style>${inlineSafe(styleText(ref.name), 'style')}</style>`;
    // A hint to load a site file early would reach for the disk: the file is inside already.
    const href = /\bhref\s*=\s*["']([^"']+)["']/i.exec(attributes);
    if (/\brel\s*=\s*["'][^"']*\b(preload|modulepreload|prefetch)\b/i.test(attributes) && href &&
        !/^[a-z][a-z0-9+.-]*:/i.test(href[1])) return '';
    return m;
  });
  // The answerer first, before any script of the page runs.
  return html.replace(/<head([^>]*)>/i, (m) => `${m}\n${answerer}`);
}
