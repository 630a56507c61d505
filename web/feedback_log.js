// The panel's log: heaptree-review's lines for the student's steps as they happen, and the model
// answer's comments while it plays, one item a line.

const log = document.getElementById('log');

export function clearLog() {
  log.replaceChildren();
}

export function addLine(text, { mistake = false } = {}) {
  const item = document.createElement('li');
  item.textContent = text;
  if (mistake) item.className = 'mistake';
  log.append(item);
  item.scrollIntoView({ block: 'nearest' });
}
