// The student's session as scenario lines, the form in which heaptree-record saves it: the page
// takes steps back and notes the model answer by rewriting these lines, never by deleting them,
// so the saved session still shows a reader what was undone.

// Marks a line taken back: a comment, so it replays as nothing.
export const takenBackMark = '# inapoi: ';
export const solutionShownNote = '# solutia a fost aratata';

function lines(text) {
  const list = text.split('\n');
  if (list.length > 0 && list[list.length - 1] === '') list.pop();
  return list;
}

function isInput(line) {
  const trimmed = line.trim();
  return trimmed !== '' && !trimmed.startsWith('#');
}

function isTreeLine(line) {
  return /^file(-raw)?(\s|$)/.test(line.trim());
}

// The session with its lines from line number `from` (1-based) on taken back.
export function takeBack(text, from) {
  return lines(text)
    .map((line, i) => (i + 1 >= from && isInput(line) ? takenBackMark + line : line))
    .map((line) => line + '\n')
    .join('');
}

// The session with every input line taken back: the tree as it was loaded.
export function takeBackAll(text) {
  const list = lines(text);
  const first = list.findIndex((line) => isInput(line) && !isTreeLine(line));
  return first < 0 ? text : takeBack(text, first + 1);
}

export function noteSolutionShown(text) {
  return (text.endsWith('\n') || text === '' ? text : text + '\n') + solutionShownNote + '\n';
}

// The model answer's steps: each its comment lines and the presses after them. A comment with no
// presses of its own (a phase's heading, a parent that stays where it is) goes with the next
// presses, so that no word of the answer is lost; those before the tree lines describe the file.
export function answerSteps(answer) {
  const steps = [];
  let comments = [];
  let lastStep = null;
  for (const line of lines(answer)) {
    if (line.startsWith('#')) {
      const comment = line.replace(/^#\s*/, '');
      if (comment !== '') comments.push(comment);
      lastStep = null;
    } else if (isTreeLine(line)) {
      comments = [];
    } else if (isInput(line)) {
      if (!lastStep) {
        lastStep = { comments, lines: '' };
        steps.push(lastStep);
        comments = [];
      }
      lastStep.lines += line + '\n';
    }
  }
  if (comments.length > 0) steps.push({ comments, lines: '' });
  return steps;
}
