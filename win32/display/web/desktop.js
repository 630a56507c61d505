// The web display's page side: every surface a window element on the page's desktop, drawn like a
// classic Windows window; presses (mouse and touch), keys and close requests queued for the
// program with their own time stamps; and the promise the program's wait suspends on. The
// program's part of the driver (surfaces.cpp, present.cpp, input.cpp, clock.cpp) calls the methods
// below.
//
// Sizes are client pixels. The desktop shows the part of the screen its windows cover, fitted to
// the width the page gives it: at a device pixel ratio r each client pixel is N x N device pixels,
// N the largest whole number up to floor(r) that fits (crisp); where not even one device pixel per
// client pixel fits, the windows are scaled down smoothly. Fitted again whenever that width or r
// changes (a rotation, a resize); pinch zoom is the browser's, over all of it.
//
// The windows sit in one layer sized in device pixels and scaled by 1 / r: layout keeps CSS sizes
// in 64ths of a pixel, which cannot say 2 / 3 of one exactly, and a canvas drawn a 64th off its
// size shows a column twice. Inside the layer every size is whole.
//
// Written for the JavaScript optimizer of the emscripten this is built with: no destructuring.

Module['desktop'] = (function () {
  'use strict';

  // Room our Win32 leaves around a client area for the frame and the caption.
  const kFrame = 3;
  const kCaption = 19;
  // The screen of the headless display heaptree-replay draws on, so that a box lands where it
  // lands there, whatever the size of the page.
  const kScreen = { width: 1280, height: 800 };
  // Desktop shown around the windows, in client pixels.
  const kMargin = 8;
  // CSS pixels less than half of layout's grid (a 64th of a CSS or of a device pixel).
  const kHair = 1 / 512;
  // The keys the program answers to, as virtual-key codes.
  const kKeys = { Enter: 0x0d, NumpadEnter: 0x0d, ' ': 0x20, Spacebar: 0x20, Escape: 0x1b };
  const kind = { buttonDown: 0, buttonUp: 1, keyDown: 2, close: 3, wake: 4 };

  const windows = new Map(); // surface -> { element, title, canvas, context, description, at }
  const order = []; // visible surfaces, the newest (the active one) last
  const queue = [];
  const pressed = new Map(); // DOM button -> surface pressed on
  const touches = new Map(); // pointer id -> the tap it may be: { surface, at, time }
  let root = null;
  let ratio = 1; // device pixels per CSS pixel
  let unit = 1; // device pixels per client pixel: whole where crisp
  let layer = null; // the windows' layer in the desktop
  let layerRatio = 0; // the ratio the layer is scaled for
  let view = null; // the part of the screen shown: { left, top, right, bottom } in client pixels
  let shift = null; // the layer's place in the desktop: { x, y } in CSS pixels
  let observer = null;
  let pointer = null; // where the pointer is, in fractional CSS pixels
  let pointerType = 'mouse'; // of the last pointer event
  let resumeWait = null;
  let idleWaiters = [];
  let ended = false;
  // The window to take the keyboard once the program waits. Focusing lays the page out at once;
  // a session played quietly (an undo) opens and closes dozens of boxes in one go, and only the
  // last window to ask needs the focus, once the program stops to wait.
  let focusNext = null;
  let fitAsked = false; // a fit is due once the program's current run of work is done
  let audio = null;
  const listeners = [];

  // A length in the layer.
  function css(clientPixels) {
    return clientPixels * unit + 'px';
  }

  function pixels(value) {
    return parseFloat(value) || 0;
  }

  function listen(target, type, handler, options) {
    target.addEventListener(type, handler, options);
    listeners.push([target, type, handler, options]);
  }

  function applyFocus() {
    const element = focusNext;
    focusNext = null;
    if (!element || !element.isConnected || element.hidden) return;
    // A box the student does not see would hold the program up unseen: it is brought into view,
    // whatever the zoom and however far the page was scrolled.
    element.focus({ preventScroll: true });
    element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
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
    pointerType = domEvent.pointerType || 'mouse';
  }

  // Client pixels of a surface for a point of the page (CSS pixels, as events carry them): the
  // client pixel under it, rounded down (also left of and above the canvas), at any zoom. A point
  // may come a little short of the exact edge it was meant on (the browser keeps it in single
  // precision): within a thousandth of a screen pixel counts as on it.
  function clientPoint(surface, at) {
    const canvas = windows.get(surface).canvas;
    const box = canvas.getBoundingClientRect();
    const size = box.width / canvas.width || unit / ratio; // CSS pixels per client pixel
    const zoom = window.visualViewport ? window.visualViewport.scale : 1;
    const slack = 1e-3 / (size * ratio * zoom);
    return {
      x: Math.floor((at.x - box.left) / size + slack),
      y: Math.floor((at.y - box.top) / size + slack),
    };
  }

  function mousePoint(surface, domEvent) {
    return clientPoint(surface, pointer || { x: domEvent.clientX, y: domEvent.clientY });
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
    // A tap's own mouse events, should the browser send them, are no second press.
    if (pointerType !== 'mouse') return;
    if (ended || !windows.has(surface)) return;
    // The keyboard follows the pointer into the window, away from the page's own controls.
    windows.get(surface).element.focus({ preventScroll: true });
    const at = mousePoint(surface, domEvent);
    pressed.set(domEvent.button, surface);
    push({ kind: kind.buttonDown, surface, x: at.x, y: at.y, button: domEvent.button,
           key: 0, time: eventTime(domEvent) });
  }

  function release(domEvent) {
    if (!pressed.has(domEvent.button)) return;
    const surface = pressed.get(domEvent.button);
    pressed.delete(domEvent.button);
    if (ended || !windows.has(surface)) return;
    const at = mousePoint(surface, domEvent);
    push({ kind: kind.buttonUp, surface, x: at.x, y: at.y, button: domEvent.button,
           key: 0, time: eventTime(domEvent) });
  }

  // A touch is a left press only once it turns out to be a tap: it ends where the browser neither
  // scrolled nor zoomed with it (that would have cancelled it) and no second finger came. Then the
  // press at the point it began and the release where it ended go to the program together, each
  // with its own time stamp, as a mouse's would; a long press too, as a slow press.
  function touchDown(surface, domEvent) {
    if (domEvent.pointerType === 'mouse') return;
    // No mouse events made up from the tap: the press is made here.
    domEvent.preventDefault();
    touches.clear();
    if (!domEvent.isPrimary) return;
    touches.set(domEvent.pointerId, { surface, at: clientPoint(surface, domEvent),
                                      time: eventTime(domEvent) });
  }

  function touchUp(domEvent) {
    const tap = touches.get(domEvent.pointerId);
    if (!tap) return;
    touches.delete(domEvent.pointerId);
    if (ended || !windows.has(tap.surface)) return;
    windows.get(tap.surface).element.focus({ preventScroll: true });
    const end = clientPoint(tap.surface, domEvent);
    push({ kind: kind.buttonDown, surface: tap.surface, x: tap.at.x, y: tap.at.y, button: 0,
           key: 0, time: tap.time });
    push({ kind: kind.buttonUp, surface: tap.surface, x: end.x, y: end.y, button: 0, key: 0,
           time: eventTime(domEvent) });
  }

  // A second finger, wherever it comes down. (A touch the browser takes over is cancelled and never
  // comes up: the next one puts it away.)
  function touchAway(domEvent) {
    if (domEvent.pointerType !== 'mouse' && !domEvent.isPrimary) touches.clear();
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

  function place(w) {
    const s = w.element.style;
    s.left = css(w.at.x - kFrame - view.left);
    s.top = css(w.at.y - kFrame - kCaption - view.top);
    s.width = css(w.at.width + 2 * kFrame);
    s.height = css(w.at.height + 2 * kFrame + kCaption);
    w.canvas.style.width = css(w.at.width);
    w.canvas.style.height = css(w.at.height);
  }

  // The windows' frames with the margin around them; null without a window.
  function coveredRect() {
    let r = null;
    windows.forEach((w) => {
      const left = w.at.x - kFrame - kMargin;
      const top = w.at.y - kFrame - kCaption - kMargin;
      const right = w.at.x + w.at.width + kFrame + kMargin;
      const bottom = w.at.y + w.at.height + kFrame + kMargin;
      r = r ? { left: Math.min(r.left, left), top: Math.min(r.top, top),
                right: Math.max(r.right, right), bottom: Math.max(r.bottom, bottom) }
            : { left, top, right, bottom };
    });
    return r;
  }

  // CSS pixels of width the desktop may take: its container's content, less its own margins (the
  // desktop itself has neither border nor padding).
  function room() {
    const parent = root.parentElement;
    if (!parent) return 0;
    const outer = getComputedStyle(parent);
    const own = getComputedStyle(root);
    const sides = ['borderLeftWidth', 'borderRightWidth', 'paddingLeft', 'paddingRight'];
    let width = parent.getBoundingClientRect().width;
    for (const side of sides) width -= pixels(outer[side]);
    return width - pixels(own.marginLeft) - pixels(own.marginRight);
  }

  // Smooth where a client pixel gets less than one pixel of the screen, pinch zoom included:
  // scaled down block by block, thin lines would come and go.
  function render() {
    const zoom = window.visualViewport ? window.visualViewport.scale : 1;
    root.classList.toggle('smooth', unit * zoom < 1 - 1e-9);
  }

  // Where on the page (CSS pixels) the layer goes, at or after at by at most leeway: on a whole
  // device pixel, and on a whole CSS pixel too where one near is also a whole device pixel. A box
  // the browser paints transformed, it paints from its place rounded to its layout's whole pixels
  // (device pixels, or CSS pixels where it lays out in those), while it tells its place unrounded:
  // off those, the layer would show a little away from where taps are measured, and blurred.
  function corner(at, leeway) {
    const onDevice = (x) => Math.abs(x * ratio - Math.round(x * ratio)) < 1e-3;
    for (let x = Math.ceil(at - 1e-6); x <= at + leeway; x += 1) {
      if (onDevice(x)) return x;
    }
    return Math.ceil(at * ratio - 1e-3) / ratio;
  }

  // Sizes the desktop to its windows and the width it has, and puts them where they show crisp.
  function fit() {
    if (!root || ended) return;
    const covered = coveredRect();
    const width = room();
    if (!covered || width <= 0) return;
    ratio = window.devicePixelRatio || 1;
    const wide = covered.right - covered.left;
    const high = covered.bottom - covered.top;
    const whole = Math.min(Math.max(1, Math.floor(ratio)), Math.floor((width * ratio + 1e-6) / wide));
    const fitted = whole >= 1 ? whole : width * ratio / wide;
    const moved = fitted !== unit || ratio !== layerRatio || !view || covered.left !== view.left ||
                  covered.top !== view.top || covered.right !== view.right || covered.bottom !== view.bottom;
    if (moved) {
      unit = fitted;
      layerRatio = ratio;
      view = covered;
      root.style.width = wide * unit / ratio + 'px';
      root.style.height = high * unit / ratio + 'px';
      root.style.setProperty('--client', unit); // desktop.css sizes the frames by it
      root.style.setProperty('--css', ratio);
      layer.style.width = css(wide);
      layer.style.height = css(high);
      windows.forEach(place);
    }
    // The layer's corner on the page (see corner()), moved there from the desktop's.
    const box = root.getBoundingClientRect();
    const left = box.left + window.scrollX;
    const top = box.top + window.scrollY;
    const leeway = kMargin * unit / ratio / 2; // CSS pixels it may move and lose no window's edge
    const aligned = { x: corner(left, leeway) - left, y: corner(top, leeway) - top };
    if (moved || !shift || aligned.x !== shift.x || aligned.y !== shift.y) {
      shift = aligned;
      // A hair more: layout rounds a length down to its own grid, and the place read back may lie a
      // hair short of that grid.
      layer.style.left = shift.x + kHair + 'px';
      layer.style.top = shift.y + kHair + 'px';
      layer.style.transform = 'scale(' + 1 / ratio + ')';
    }
    render();
  }

  // Fitting reads the page's layout, which the browser must then work out at once. Windows made
  // one after another (a program's start, a session played quietly) are fitted once, after the
  // program's run of work and before the browser next draws the page.
  function fitSoon() {
    if (fitAsked) return;
    fitAsked = true;
    queueMicrotask(() => {
      fitAsked = false;
      fit();
    });
  }

  // A window that held the focus hands it to the one now in front, as the desktop does, rather
  // than to the page's body.
  function focusActive() {
    const active = windows.get(activeSurface());
    if (active) active.element.focus({ preventScroll: true });
  }

  function removeWindow(surface) {
    const w = windows.get(surface);
    if (!w) return;
    // Asked before the element goes: once it is gone, the focus it held is already the body's.
    const hadFocus = w.element.contains(document.activeElement);
    w.element.remove();
    windows.delete(surface);
    const at = order.indexOf(surface);
    if (at >= 0) order.splice(at, 1);
    markActive();
    if (focusNext === w.element) focusNext = null; // closed before it took the focus
    if (hadFocus) focusActive();
    fitSoon();
  }

  function removeAllWindows() {
    for (const surface of Array.from(windows.keys())) removeWindow(surface);
  }

  return {
    open() {
      root = Module['desktopElement'] || document.getElementById('desktop');
      if (!root || ended) return null; // no desktop, or abandoned before it started
      ratio = window.devicePixelRatio || 1;
      // The layer outlives a program: the next one started on the page takes it over.
      layer = root.querySelector('.layer');
      if (!layer) {
        layer = document.createElement('div');
        layer.className = 'layer';
        root.append(layer);
      }
      for (const type of ['pointerdown', 'pointermove', 'pointerup']) listen(window, type, track, true);
      listen(window, 'pointerup', touchUp, true);
      listen(window, 'pointerdown', touchAway, true);
      listen(window, 'mouseup', release, true);
      listen(document, 'keydown', key);
      // No menu over the program, for a right click or a long press.
      listen(root, 'contextmenu', (e) => e.preventDefault());
      // A rotation or a new width of the page; the page's own parts above the desktop changing
      // height, which may move it off the device pixels.
      listen(window, 'resize', fit);
      if (window.visualViewport) listen(window.visualViewport, 'resize', render);
      if (window.ResizeObserver) {
        // A frame later: fitting changes the very sizes observed.
        observer = new ResizeObserver(() => requestAnimationFrame(fit));
        if (root.parentElement) observer.observe(root.parentElement);
        observer.observe(document.body);
      }
      return { width: kScreen.width, height: kScreen.height };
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
      canvas.addEventListener('pointerdown', (e) => touchDown(surface, e));
      const description = document.createElement('p');
      description.className = 'description';
      description.id = 'window-text-' + surface + '-' + Date.now();
      element.append(caption, canvas, description);
      const w = { element, title: titleText, canvas, description,
                  context: canvas.getContext('2d', { alpha: false }), at: { x, y, width, height } };
      windows.set(surface, w);
      layer.append(element);
      if (view) place(w);
      fitSoon();
    },

    show(surface, visible) {
      const w = windows.get(surface);
      if (!w) return;
      const hadFocus = w.element.contains(document.activeElement);
      w.element.hidden = !visible;
      const at = order.indexOf(surface);
      if (at >= 0) order.splice(at, 1);
      if (visible) order.push(surface);
      markActive();
      if (visible && w.element.getAttribute('role') === 'dialog') focusNext = w.element;
      if (!visible && hadFocus) focusActive();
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
      if (observer) observer.disconnect();
      touches.clear();
      if (audio) audio.close();
      settleIdle();
    },
  };
})();
