// The model answer played in the program's own window: heaptree-solve's answer, written by a
// --solution run of the program, one step every 700 ms, each step's comment in the log; pause,
// go on, the next step at once. The student's own program is not running meanwhile: the page
// starts it again from the session when the student goes back.

import { addLine, clearLog } from './feedback_log.js';
import { play, solutionText, startProgram } from './program.js';
import { answerSteps } from './session.js';

export const stepInterval = 700;

export class SolutionPlayer {
  // onState({ playing, finished }) after every change.
  constructor({ desktop, tree, onState }) {
    this.steps = [];
    this.next = 0;
    this.playing = false;
    this.timer = null;
    this.onState = onState;
    this.ready = new Promise((resolve) => {
      this.program = startProgram({
        desktop,
        tree,
        solution: true,
        onExit: () => this.stop(),
      });
      this.program.desktop.idle().then(() => {
        this.steps = answerSteps(solutionText(this.program) || '');
        clearLog();
        resolve();
      });
    });
  }

  get finished() {
    return this.next >= this.steps.length;
  }

  state() {
    this.onState({ playing: this.playing, finished: this.finished });
  }

  playStep() {
    if (this.finished) return;
    const step = this.steps[this.next++];
    for (const comment of step.comments) addLine(comment);
    play(this.program, step.lines);
    if (this.finished) this.pause();
    this.state();
  }

  schedule() {
    clearTimeout(this.timer);
    if (!this.playing || this.finished) return;
    this.timer = setTimeout(() => {
      this.program.desktop.idle().then(() => {
        if (!this.playing) return;
        this.playStep();
        this.schedule();
      });
    }, stepInterval);
  }

  async start() {
    await this.ready;
    if (this.steps.length === 0) {
      // heaptree-solve writes no answer for a tree the program cannot show.
      addLine('Acest arbore nu are un raspuns model: programul nu il poate arata.');
      this.state();
      return;
    }
    this.playing = true;
    this.playStep();
    this.schedule();
  }

  pause() {
    this.playing = false;
    clearTimeout(this.timer);
    this.state();
  }

  resume() {
    if (this.finished) return;
    this.playing = true;
    this.state();
    this.schedule();
  }

  async stepOnce() {
    await this.ready;
    this.pause();
    await this.program.desktop.idle();
    this.playStep();
  }

  stop() {
    this.playing = false;
    clearTimeout(this.timer);
    if (this.program.desktop) this.program.desktop.end();
  }
}
