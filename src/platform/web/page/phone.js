// The page as a phone holds it: the canvas fitted to the screen on every turn, sound unlocked by
// the player's own touches, silence and saving when the page goes away, the screen kept awake
// during a run. Runs before the game's module; the game reaches it as window.zentrakPhone.
'use strict';
window.zentrakPhone = (function() {
  const CANVAS_WIDTH = 720, CANVAS_HEIGHT = 1280;  // the game's portrait canvas
  const canvas = document.getElementById('canvas');
  const audioContext = () => window.Module && Module.SDL2 && Module.SDL2.audioContext;

  // ---- The canvas: the largest portrait rectangle inside the safe area, centred. SDL reads the
  // canvas's CSS size on the window's resize event (and at start), so the fit comes first.
  const insets = document.createElement('div');
  insets.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
    'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
  document.body.appendChild(insets);

  function fit() {
    const inset = getComputedStyle(insets);
    const left = parseFloat(inset.paddingLeft) || 0, right = parseFloat(inset.paddingRight) || 0;
    const top = parseFloat(inset.paddingTop) || 0, bottom = parseFloat(inset.paddingBottom) || 0;
    const width = Math.max(1, window.innerWidth - left - right);
    const height = Math.max(1, window.innerHeight - top - bottom);
    const scale = Math.min(width / CANVAS_WIDTH, height / CANVAS_HEIGHT);
    const w = Math.max(1, Math.floor(CANVAS_WIDTH * scale)), h = Math.max(1, Math.floor(CANVAS_HEIGHT * scale));
    const style = canvas.style;
    const changed = style.width !== w + 'px' || style.height !== h + 'px';
    style.width = w + 'px';
    style.height = h + 'px';
    style.left = Math.floor(left + (width - w) / 2) + 'px';
    style.top = Math.floor(top + (height - h) / 2) + 'px';
    return changed;
  }
  fit();
  let refitting = false;
  // A turn or the URL bar showing may come without a resize of the window: tell SDL as one.
  function refit() {
    if (!fit() || refitting) return;
    refitting = true;
    window.dispatchEvent(new Event('resize'));
    refitting = false;
  }
  window.addEventListener('resize', () => { if (!refitting) fit(); }, true);
  window.addEventListener('orientationchange', refit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', refit);
  if (screen.orientation) screen.orientation.addEventListener('change', refit);

  // ---- Sound: browsers start an audio context only in a user activation (a touch's end, a
  // pointer's up, a click, a key; not a touch's start). Every one of them tries again until the
  // context runs: iOS suspends it on calls and interruptions.
  function startSound() {
    const context = audioContext();
    if (context && context.state !== 'running' && !document.hidden) context.resume().catch(() => {});
  }
  for (const type of ['touchend', 'pointerup', 'click', 'keydown']) {
    window.addEventListener(type, startSound, {capture: true, passive: true});
  }

  // ---- The page goes away (another tab or app, the screen off, frozen, closed): no sound (the
  // mixer stops with its context), the saved data written through, no wake lock. The game itself
  // stops with its frames and lifts every finger when it sees the page hidden, as a lift pauses
  // a run.
  let keepAwakeWanted = false;
  let wakeLock = null;  // the screen wake lock held, or the request for it on its way
  function releaseWakeLock() {
    const held = wakeLock;
    wakeLock = null;
    if (held && held.release) held.release().catch(() => {});
  }
  function requestWakeLock() {
    if (!keepAwakeWanted || wakeLock || document.hidden || !navigator.wakeLock) return;
    const request = wakeLock = navigator.wakeLock.request('screen').then((lock) => {
      if (wakeLock !== request) { lock.release().catch(() => {}); return; }  // let go meanwhile
      wakeLock = lock;
      lock.addEventListener('release', () => { if (wakeLock === lock) wakeLock = null; });
    }, () => { if (wakeLock === request) wakeLock = null; });
  }

  function away() {
    const context = audioContext();
    if (context && context.state === 'running') context.suspend().catch(() => {});
    if (window.Module && Module._zentrak_persist) Module._zentrak_persist();
    releaseWakeLock();  // the browser drops it when hidden anyway; asked again on return
  }
  function back() {
    if (document.hidden) return;
    requestAnimationFrame(startSound);  // the sound comes back with the next frame
    requestWakeLock();
  }
  document.addEventListener('visibilitychange', () => (document.hidden ? away() : back()));
  window.addEventListener('pagehide', away);
  window.addEventListener('pageshow', back);
  document.addEventListener('freeze', away);
  document.addEventListener('resume', back);

  return {
    // During a run: the screen stays on (the page lets go while hidden and asks again on return).
    keepAwake(on) {
      keepAwakeWanted = on;
      if (on) requestWakeLock(); else releaseWakeLock();
    },
    vibrate(ms) {
      if (navigator.vibrate) navigator.vibrate(ms);
    },
  };
})();
