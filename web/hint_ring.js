// Rings around the nodes a hint names, drawn by the page over the program's canvas (never into
// it) and placed in client pixels scaled as the canvas is shown.

const radius = 24; // client pixels: a node's circle with some room

let rings = [];

export function clearRings() {
  for (const ring of rings) ring.remove();
  rings = [];
}

// nodes: [{ x, y }] in the main window's client pixels.
export function showRings(windowElement, nodes) {
  clearRings();
  const canvas = windowElement && windowElement.querySelector('canvas.client');
  if (!canvas) return;
  for (const node of nodes) {
    const ring = document.createElement('div');
    ring.className = 'hint-ring';
    ring.setAttribute('aria-hidden', 'true');
    const scale = canvas.offsetWidth / canvas.width;
    const left = canvas.offsetLeft + (node.x - radius) * scale;
    const top = canvas.offsetTop + (node.y - radius) * scale;
    ring.style.left = left + 'px';
    ring.style.top = top + 'px';
    ring.style.width = ring.style.height = 2 * radius * scale + 'px';
    windowElement.append(ring);
    rings.push(ring);
  }
}
