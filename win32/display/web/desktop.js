// The web display's page side: every surface a window element on the page's desktop, drawn like a
// classic Windows window; presses, keys and close requests queued for the program with their own
// time stamps; and the promise the program's wait suspends on. The program's part of the driver
// (surfaces.cpp, present.cpp, input.cpp, clock.cpp) calls the methods below.
//
// Sizes are client pixels. At a device pixel ratio r each client pixel is N x N device pixels,
// N = floor(r) (at least 1), so one client pixel is N / r CSS pixels: crisp at any ratio.
//
// Written for the JavaScript optimizer of the emscripten this is built with: no destructuring.

Module['desktop'] = (function () {
  'use strict';

  // Room our Win32 leaves around a client area for the frame and the caption.
  const kFrame = 3;
  const kCaption = 19;
  // A screen at least as large as the one the program is tried on elsewhere.
  const kMinScreen = { width: 1280, height: 800 };
  // The keys the program answers to, as virtual-key codes.
  const kKeys = { Enter: 0x0d, NumpadEnter: 0x0d, ' ': 0x20, Spacebar: 0x20, Escape: 0x1b };
  const kind = { buttonDown: 0, buttonUp: 1, keyDown: 2, close: 3, wake: 4 };

  const windows = new Map(); // surface -> { element, title, canvas, context, description }
  const order = []; // visible surfaces, the newest (the active one) last
  const queue = [];
  const pressed = new Map(); // DOM button -> surface pressed on
  let root = null;
  let ratio = 1; // device pixels per CSS pixel
  let block = 1; // device pixels per client pixel, each way
  let scale = 1; // CSS pixels per client pixel
  let pointer = null; // where the pointer is, in fractional CSS pixels
  let resumeWait = null;
  let idleWaiters = [];
  let ended = false;
  // The window to take the keyboard once the program waits. Focusing lays the page out at once;
  // a session played quietly (an undo) opens and closes dozens of boxes in one go, and only the
  // last window to ask needs the focus, once the program stops to wait.
  let focusNext = null;
  let audio = null;
  const listeners = [];

  function css(clientPixels) {
    return clientPixels * scale + 'px';
  }

  function listen(target, type, handler, options) {
    target.addEventListener(type, handler, options);
    listeners.push([target, type, handler, options]);
  }

  function applyFocus() {
    const element = focusNext;
    focusNext = null;
    if (element && element.isConnected && !element.hidden) element.focus();
  }

  function isIdle() {
    return ended || (resumeWait !== null && queue.length === 0);
  }

  function settleIdle() {
    if (!isIdle()) return;
    const waiters = idleWaiters;
    idleWaiters = [];
    for (const resolve of waiters) resolve();
  }

  function push(event) {
    if (ended) return;
    queue.push(event);
    if (resumeWait) {
      const wake = resumeWait;
      resumeWait = null;
      wake();
    }
  }

  function eventTime(domEvent) {
    return Math.floor(domEvent.timeStamp) >>> 0;
  }

  // Mouse events carry whole CSS pixels, which at a ratio of 2 may lie half a client pixel off;
  // pointer events, which come just before them, carry the device pixel the pointer is on.
  function track(domEvent) {
    pointer = { x: domEvent.clientX, y: domEvent.clientY };
  }

  // Client pixels of a surface for the press or release in domEvent: the device pixel under the
  // pointer, then the client pixel that holds it, rounded down (also left of and above it).
  function clientPoint(surface, domEvent) {
    const box = windows.get(surface).canvas.getBoundingClientRect();
    const at = pointer || { x: domEvent.clientX, y: domEvent.clientY };
    return {
      x: Math.floor(Math.round((at.x - box.left) * ratio) / block),
      y: Math.floor(Math.round((at.y - box.top) * ratio) / block),
    };
  }

  function activeSurface() {
    return order.length ? order[order.length - 1] : -1;
  }

  // Runs the program on from where it waits. When it ends there, exit() unwinds it by throwing
  // emscripten's ExitStatus, which nothing else would catch: the page has already been told
  // (onExit), so it is no error.
  function resume(wakeUp) {
    try {
      wakeUp();
    } catch (e) {
      if (!(e && e.name === 'ExitStatus')) throw e;
    }
  }

  // The desktop's tone: 880 Hz for 150 ms at 0.3, with soft edges.
  function tone() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || ended) return;
    if (!audio) audio = new Context();
    const start = audio.currentTime;
    const oscillator = audio.createOscillator();
    const level = audio.createGain();
    oscillator.frequency.value = 880;
    level.gain.setValueAtTime(0, start);
    level.gain.linearRampToValueAtTime(0.3, start + 0.005);
    level.gain.setValueAtTime(0.3, start + 0.145);
    level.gain.linearRampToValueAtTime(0, start + 0.15);
    oscillator.connect(level).connect(audio.destination);
    oscillator.start(start);
    oscillator.stop(start + 0.15);
  }

  function markActive() {
    const active = activeSurface();
    windows.forEach((w, surface) => w.element.classList.toggle('active', surface === active));
  }

  function press(surface, domEvent) {
    domEvent.preventDefault(); // no text selection, no scrolling by the middle button
    if (ended || !windows.has(surface)) return;
    // The keyboard follows the pointer into the window, away from the page's own controls.
    windows.get(surface).element.focus({ preventScroll: true });
    const at = clientPoint(surface, domEvent);
    pressed.set(domEvent.button, surface);
    push({ kind: kind.buttonDown, surface, x: at.x, y: at.y, button: domEvent.button,
           key: 0, time: eventTime(domEvent) });
  }

  function release(domEvent) {
    if (!pressed.has(domEvent.button)) return;
    const surface = pressed.get(domEvent.button);
    pressed.delete(domEvent.button);
    if (ended || !windows.has(surface)) return;
    const at = clientPoint(surface, domEvent);
    push({ kind: kind.buttonUp, surface, x: at.x, y: at.y, button: domEvent.button,
           key: 0, time: eventTime(domEvent) });
  }

  function key(domEvent) {
    const code = kKeys[domEvent.key];
    if (code === undefined || ended) return;
    // The page's own buttons and the file chooser keep their keys.
    const target = domEvent.target;
    if (target && (target.tagName === 'BUTTON' || target.tagName === 'INPUT')) return;
    const surface = activeSurface();
    if (surface < 0) return;
    domEvent.preventDefault();
    push({ kind: kind.keyDown, surface, x: 0, y: 0, button: 0, key: code,
           time: eventTime(domEvent) });
  }

  function place(w, x, y, width, height) {
    const s = w.element.style;
    s.left = css(x - kFrame);
    s.top = css(y - kFrame - kCaption);
    s.width = css(width + 2 * kFrame);
    s.height = css(height + 2 * kFrame + kCaption);
    w.canvas.style.width = css(width);
    w.canvas.style.height = css(height);
  }

  function removeWindow(surface) {
    const w = windows.get(surface);
    if (!w) return;
    w.element.remove();
    windows.delete(surface);
    const at = order.indexOf(surface);
    if (at >= 0) order.splice(at, 1);
    markActive();
    const active = windows.get(activeSurface());
    if (focusNext === w.element) focusNext = null; // closed before it took the focus
    if (active && w.element.contains(document.activeElement)) active.element.focus();
  }

  function removeAllWindows() {
    for (const surface of Array.from(windows.keys())) removeWindow(surface);
  }

  return {
    open() {
      root = Module['desktopElement'] || document.getElementById('desktop');
      if (!root || ended) return null; // no desktop, or abandoned before it started
      ratio = window.devicePixelRatio || 1;
      block = Math.max(1, Math.floor(ratio));
      scale = block / ratio;
      const screen = {
        width: Math.max(kMinScreen.width, Math.floor(root.clientWidth / scale)),
        height: Math.max(kMinScreen.height, Math.floor(window.innerHeight / scale)),
      };
      root.style.width = css(screen.width);
      root.style.height = css(screen.height);
      root.style.setProperty('--client', scale); // desktop.css sizes the frames by it
      for (const type of ['pointerdown', 'pointermove', 'pointerup']) listen(window, type, track, true);
      listen(window, 'mouseup', release, true);
      listen(document, 'keydown', key);
      return screen;
    },

    close() {
      removeAllWindows();
    },

    create(surface, title, x, y, width, height, owner) {
      const element = document.createElement('div');
      element.className = 'window';
      element.hidden = true;
      element.tabIndex = -1;
      element.setAttribute('aria-label', title);
      if (owner >= 0) {
        element.setAttribute('role', 'dialog');
        element.setAttribute('aria-modal', 'true');
      } else {
        element.setAttribute('role', 'application');
      }
      const caption = document.createElement('div');
      caption.className = 'caption';
      const titleText = document.createElement('span');
      titleText.className = 'title';
      titleText.textContent = title;
      const closeBox = document.createElement('button');
      closeBox.className = 'close-box';
      closeBox.type = 'button';
      closeBox.setAttribute('aria-label', 'Inchide');
      closeBox.addEventListener('mousedown', (e) => e.preventDefault());
      closeBox.addEventListener('click', (e) => {
        push({ kind: kind.close, surface, x: 0, y: 0, button: 0, key: 0, time: eventTime(e) });
      });
      caption.append(titleText, closeBox);
      const canvas = document.createElement('canvas');
      canvas.className = 'client';
      canvas.width = width;
      canvas.height = height;
      canvas.addEventListener('mousedown', (e) => press(surface, e));
      canvas.addEventListener('contextmenu', (e) => e.preventDefault());
      const description = document.createElement('p');
      description.className = 'description';
      description.id = 'window-text-' + surface + '-' + Date.now();
      element.append(caption, canvas, description);
      const w = { element, title: titleText, canvas, description,
                  context: canvas.getContext('2d', { alpha: false }) };
      windows.set(surface, w);
      place(w, x, y, width, height);
      root.append(element);
    },

    show(surface, visible) {
      const w = windows.get(surface);
      if (!w) return;
      w.element.hidden = !visible;
      const at = order.indexOf(surface);
      if (at >= 0) order.splice(at, 1);
      if (visible) order.push(surface);
      markActive();
      if (visible && w.element.getAttribute('role') === 'dialog') focusNext = w.element;
    },

    setTitle(surface, title) {
      const w = windows.get(surface);
      if (!w) return;
      w.title.textContent = title;
      w.element.setAttribute('aria-label', title);
    },

    describe(surface, text) {
      const w = windows.get(surface);
      if (!w) return;
      w.description.textContent = text;
      w.element.setAttribute('aria-describedby', w.description.id);
    },

    destroy(surface) {
      removeWindow(surface);
    },

    draw(surface, pixels, x, y, width, height) {
      const w = windows.get(surface);
      if (!w) return false;
      const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
      w.context.putImageData(new ImageData(bytes, width, height), x, y);
      const now = performance.now();
      if (Module['firstFrame'] == null) Module['firstFrame'] = now;
      Module['lastPresent'] = now;
      return true;
    },

    // Writes the oldest event into the program's memory (seven 32-bit fields from index at).
    take(at) {
      const e = queue.shift();
      if (!e) return false;
      HEAP32.set([e.kind, e.surface, e.x, e.y, e.button, e.key, e.time | 0], at);
      return true;
    },

    // The program's wait: suspended (Asyncify) until the next event, then resumed.
    waitForInput(wakeUp) {
      applyFocus();
      resumeWait = () => queueMicrotask(() => resume(wakeUp));
      settleIdle();
    },

    // Sleep: the page goes on meanwhile.
    sleep(milliseconds, wakeUp) {
      applyFocus();
      setTimeout(() => resume(wakeUp), milliseconds);
    },

    // The tone starts just after the program goes on: making the audio context the first time
    // takes some 50 ms, which would otherwise hold up the box that follows a refusal.
    beep() {
      setTimeout(tone, 0);
    },

    // The page gave the program something to do (lines to play): it looks at its queue again.
    wake() {
      push({ kind: kind.wake, surface: -1, x: 0, y: 0, button: 0, key: 0,
             time: Math.floor(performance.now()) >>> 0 });
    },

    // For the page around the program.
    idle() {
      return new Promise((resolve) => {
        idleWaiters.push(resolve);
        settleIdle();
      });
    },

    // The program has ended or is being abandoned: its windows go, as a process's do, and it
    // hears nothing more.
    end() {
      ended = true;
      removeAllWindows();
      for (const l of listeners) l[0].removeEventListener(l[1], l[2], l[3]);
      listeners.length = 0;
      if (audio) audio.close();
      settleIdle();
    },
  };
})();
