// "Pachet pentru platforma scolii": the SCORM 1.2 package of the student's page for the settings
// the teacher chooses, made in the page from the site's own files by the same module as the
// build's heaptree-scorm12.zip, and downloaded.

import { download } from './download.js';
import { fetchRead } from './page_files.js';
import { scormPackage } from './scorm_package.js';

export const packageName = 'heaptree-scorm12.zip';

function settingsOf(form) {
  const perStudent = form.elements['package-trees'].value === 'per-student';
  return {
    perStudent,
    nodes: Number(form.querySelector('#package-nodes').value),
    tree: form.querySelector('#package-tree').value,
    test: form.elements['package-mod'].value === 'test',
  };
}

export function setUpPlatformPackage() {
  const form = document.getElementById('platform-package');
  const status = document.getElementById('package-status');
  const nodes = form.querySelector('#package-nodes');
  const tree = form.querySelector('#package-tree');
  const showChoice = () => {
    const perStudent = form.elements['package-trees'].value === 'per-student';
    nodes.disabled = !perStudent;
    tree.disabled = perStudent;
  };
  form.addEventListener('change', showChoice);
  showChoice();
  form.addEventListener('submit', async (e) => {
    e.preventDefault();
    status.textContent = '';
    try {
      download(await scormPackage(settingsOf(form), fetchRead), packageName);
      status.textContent = 'Pachetul a fost descarcat: se incarca in platforma ca pachet SCORM 1.2.';
    } catch (error) {
      // A setting out of range says so in its own words; a site file that cannot be read (the
      // single-file copy has none beside it) is named.
      status.textContent = error.message;
    }
  });
}
