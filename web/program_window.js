// The teacher's page has one program window on show at a time, the model answer's or a student's
// session played back: the desktop element moves to the section that shows it, and whoever showed
// it before is stopped.

const desktop = document.getElementById('desktop');
let owner = null; // { stop() }

// Moves the desktop into place for a new owner, stopping the last one; returns the element.
export function takeWindow(place, newOwner) {
  if (owner && owner !== newOwner) owner.stop();
  owner = newOwner;
  if (desktop.parentElement !== place) place.prepend(desktop);
  return desktop;
}
