// The program's own functions for the teacher's page, from an instance that does not run the
// program (--tools): a class's trees come from heaptree-exercise's code.

import { startProgram } from './program.js';

let tools = null;

function toolsProgram() {
  if (!tools) {
    tools = new Promise((resolve, reject) => {
      const module = startProgram({
        desktop: null,
        tree: null,
        args: ['--tools'],
        onReady: () => resolve(module),
        onExit: () => reject(new Error('the program could not start')),
      });
    });
    tools.catch(() => (tools = null));
  }
  return tools;
}

// heaptree-exercise --nodes nodes --seed seed's tree (seed a BigInt), as the tool prints it.
export async function exerciseTree(nodes, seed) {
  const m = await toolsProgram();
  return m.UTF8ToString(m._PageExercise(nodes, Number(seed >> 32n), Number(seed & 0xffffffffn)));
}
