// A SCORM 1.2 package of the student's page for a school's learning platform: imsmanifest.xml at
// the root, one SCO launching index.html with the package's settings in its address, and the
// files the page loads, nothing else. The same settings give the same bytes (fixed times, sorted
// names). Used by the build (node) and by the teacher's page (the browser: read = fetchRead of
// page_files.js) alike.
//
// settings: { perStudent (true: each student's tree from their id), nodes (1..63, for perStudent),
//             tree (the tree's text, for everyone when not perStudent), test (true: mod=test),
//             title }

import { zipSync } from './fflate.js';
import { pageFiles } from './page_files.js';

export const defaultSettings = { perStudent: true, nodes: 12, tree: '', test: false, title: 'Heapsort pe arbore' };

// The sample tree the page reads without a tree of its own: the package always gives one.
const unused = new Set(['Pemrak.in']);

function escapeXml(text) {
  return text.replace(/[<>&"']/g, (c) => ({ '<': '&lt;', '>': '&gt;', '&': '&amp;', '"': '&quot;', "'": '&apos;' })[c]);
}

// Settings checked, with the defaults filled in; throws with a sentence a teacher reads.
export function checkSettings(given) {
  const s = { ...defaultSettings, ...given };
  if (s.perStudent) {
    if (!Number.isInteger(s.nodes) || s.nodes < 1 || s.nodes > 63) {
      throw new Error('Numarul de noduri trebuie sa fie intre 1 si 63.');
    }
  } else if (!/\S/.test(s.tree)) {
    throw new Error('Arborele pentru toti elevii lipseste.');
  }
  if (!/\S/.test(s.title)) s.title = defaultSettings.title;
  return s;
}

// The SCO's address inside the package.
export function launchAddress(settings) {
  const s = checkSettings(settings);
  const query = new URLSearchParams();
  if (s.perStudent) query.set('noduri', String(s.nodes));
  else query.set('tree', s.tree);
  query.set('mod', s.test ? 'test' : 'exersare');
  return 'index.html?' + query.toString();
}

export function manifest(settings, names) {
  const s = checkSettings(settings);
  const title = escapeXml(s.title);
  const files = names.map((n) => `      <file href="${escapeXml(n)}"/>`).join('\n');
  return `<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="heaptree-heapsort" version="1.0"
    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="heaptree-organizatie">
    <organization identifier="heaptree-organizatie">
      <title>${title}</title>
      <item identifier="heaptree-exercitiu" identifierref="heaptree-pagina" isvisible="true">
        <title>${title}</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="heaptree-pagina" type="webcontent" adlcp:scormtype="sco" href="${escapeXml(launchAddress(s))}">
${files}
    </resource>
  </resources>
</manifest>
`;
}

// The package's bytes from the site: read(name) gives a site file's bytes or null.
export async function scormPackage(settings, read) {
  const s = checkSettings(settings);
  const files = await pageFiles('index.html', read);
  const names = [...files.keys()].filter((n) => !unused.has(n)).sort();
  // DOS times are local: a time made of local fields is the same entry in any time zone.
  const mtime = new Date(1980, 0, 1, 0, 0, 0);
  const entries = { 'imsmanifest.xml': [new TextEncoder().encode(manifest(s, names)), { mtime }] };
  for (const n of names) entries[n] = [files.get(n).bytes, { mtime }];
  return zipSync(entries, { level: 9 });
}
