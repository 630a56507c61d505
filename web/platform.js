// The learning platform's SCORM 1.2 API, when the page runs inside one: found as `API` in the
// parent frames, then in the opener's, and called as the platform expects (values are strings).
// A call the platform refuses is told once, through onRefused, and the page goes on: the
// exercise matters more than its report.

// Frames nested deeper than this are not a platform's.
const deepestSearch = 10;

function apiIn(start) {
  let w = start;
  for (let depth = 0; w && depth <= deepestSearch; ++depth) {
    try {
      if (w.API && typeof w.API.LMSInitialize === 'function') return w.API;
    } catch (e) {
      return null; // a frame of another origin: no API reachable from here
    }
    if (w.parent === w) break;
    w = w.parent;
  }
  return null;
}

// The platform's API object, or null outside a platform.
export function findApi(win = window) {
  const own = win.parent && win.parent !== win ? apiIn(win.parent) : null;
  if (own) return own;
  try {
    return win.opener ? apiIn(win.opener) : null;
  } catch (e) {
    return null;
  }
}

export class Platform {
  // onRefused(message): told once, at the first call the platform refuses.
  constructor(api, onRefused) {
    this.api = api;
    this.onRefused = onRefused;
    this.refused = false;
    this.finished = false;
  }

  // Whether the call went through: true, or a value that is not "false", and no error code.
  check(call, result) {
    let code = '0';
    try {
      code = String(this.api.LMSGetLastError());
    } catch (e) {
      code = '101';
    }
    const ok = result !== false && result !== 'false' && (code === '0' || code === '');
    if (!ok && !this.refused) {
      this.refused = true;
      let text = '';
      try {
        text = String(this.api.LMSGetErrorString(code));
      } catch (e) {
        text = '';
      }
      this.onRefused(`${call}: ${code}${text ? ' (' + text + ')' : ''}`);
    }
    return ok;
  }

  call(name, ...args) {
    let result;
    try {
      result = this.api[name](...args);
    } catch (e) {
      result = false;
    }
    this.check(args.length ? `${name}("${args[0]}")` : name, result);
    return result;
  }

  initialize() {
    return this.call('LMSInitialize', '') !== false;
  }

  // The element's value ('' when the platform has none or refuses).
  get(element) {
    const value = this.call('LMSGetValue', element);
    return value == null || value === false ? '' : String(value);
  }

  set(element, value) {
    this.call('LMSSetValue', element, String(value));
  }

  commit() {
    this.call('LMSCommit', '');
  }

  finish() {
    if (this.finished) return;
    this.finished = true;
    this.call('LMSFinish', '');
  }
}
