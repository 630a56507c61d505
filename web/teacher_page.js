// The teacher's page: exercises for a class and a package for the school's platform, the model
// answer to a tree, a class's sessions reviewed and played back. Everything is done in the page
// by the program's own code (the same heaptree.wasm as the student's page); nothing is sent
// anywhere.
//
// window.heaptreeTeacher is for tests: reviewed() (the last review's table is complete),
// playbackSettled() (the program window shows the slider's line), modelIdle() (the model
// answer's program waits).

import { setUpClassExercises } from './class_exercises.js';
import { reviewDone, setUpClassReview } from './class_review.js';
import { modelProgram, setUpModelAnswer, showModelAnswer } from './model_answer.js';
import { setUpPlatformPackage } from './platform_package_form.js';
import { preload } from './program.js';
import { playbackSettled, setUpPlayback } from './session_playback.js';

preload();

setUpClassExercises((tree) => {
  showModelAnswer(tree);
  document.getElementById('model-answer').scrollIntoView({ block: 'start' });
});
setUpModelAnswer();
setUpPlatformPackage();
setUpClassReview();
setUpPlayback();

window.heaptreeTeacher = {
  reviewed: reviewDone,
  playbackSettled,
  modelIdle() {
    const m = modelProgram();
    return m ? m.desktop.idle() : Promise.resolve();
  },
};
