// "Pachet pentru platforma scolii": the SCORM 1.2 package of the student's page for the settings
// the teacher chooses, made in the page from the site's own files by the same module as the
// build's heaptree-scorm12.zip, and downloaded.

import { download } from './download.js';
import { fetchRead } from './page_files.js';
import { checkSettings, scormPackage } from './scorm_package.js';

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
    let settings;
    try {
      settings = checkSettings(settingsOf(form));
    } catch (error) {
      status.textContent = error.message; // a setting out of range, in the teacher's words
      return;
    }
    try {
      download(await scormPackage(settings, fetchRead), packageName);
      status.textContent = 'Pachetul a fost descarcat: se incarca in platforma ca pachet SCORM 1.2.';
    } catch (error) {
      // The single-file copy of this page has no site files beside it to pack.
      status.textContent = 'Pachetul se poate face doar din pagina profesorului de pe site, nu din ' +
                           'copia ei intr-un singur fisier.';
    }
  });
}
