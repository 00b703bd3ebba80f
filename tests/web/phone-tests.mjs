// The web build in a phone's hand (390 x 844 at 3x), with Chromium's default autoplay rule: sound
// only after a real user activation, a second finger, another tab in front, the phone turned,
// installing the page as an app. Input only through the DevTools protocol's touch events; the
// page is read without user gestures.
import fs from 'node:fs';
import path from 'node:path';
import {PhonePage, phoneScreen, serveStatic, transfers} from './phone.mjs';

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

export async function phoneTests({browser, check, expect, server, site}) {
  const url = (query = '') => `${server.url}index.html?nosw&trace&language=English${query}`;

  // The home screen with the ball waiting, its sounds made (the music takes a few seconds).
  async function home(context, screen = phoneScreen(390, 844)) {
    const game = await PhonePage.openPhone(context, url(), screen);
    await game.event('OnGameReady');
    await game.until('a ball on the home screen', () => game.ball()?.state === 'ready' && game.ball().at);
    await pause(3000);
    return game;
  }

  // Puts finger `id` on the ball; resolves once the game has seen it take the ball.
  async function holdBall(game, id = 1, others = []) {
    const since = game.trace.length;
    const at = await game.onPage(game.ball().at);
    const point = {x: at.x, y: at.y, id};
    await game.fingers('touchStart', [...others, point]);
    await game.event('OnPlayerTouchStart', since);
    return point;
  }

  // The ball's height climbed per second over a while, from the game's trace.
  async function climb(game, ms) {
    const y0 = game.ball().y;
    await pause(ms);
    return (game.ball().y - y0) * 1000 / ms;
  }

  await check('the first lift unlocks the sound, and the output is not silent', async (context) => {
    const game = await home(context);
    let probe = await game.probe();
    expect(probe.audio === 'suspended', `the audio context is ${probe.audio} before any touch`);
    const finger = await holdBall(game);
    await pause(800);
    probe = await game.probe();
    expect(probe.audio !== 'running', 'a touch start alone unlocked the sound (it is no activation)');
    const before = probe.loud;  // what sounds after the lift: the hit of the ball, the music's fade
    await game.fingers('touchEnd', [finger]);
    let state = '';
    for (let i = 0; i < 40 && state !== 'running'; ++i, await pause(50)) state = (await game.probe()).audio;
    expect(state === 'running', `the audio context is ${state} after the lift`);
    for (let i = 0; i < 30 && probe.loud <= before; ++i, await pause(100)) probe = await game.probe();
    expect(probe.loud > before, `${probe.loud - before} sounding blocks after the lift: silent (${JSON.stringify(probe)})`);
  });

  await check('a second finger tapping and lifting leaves the climb going', async (context) => {
    const game = await home(context);
    const first = await holdBall(game);
    await pause(1500);  // the view up to speed
    const since = game.trace.length;
    const second = {x: 330, y: 200, id: 2};
    await game.fingers('touchStart', [first, second]);
    await pause(150);
    await game.fingers('touchEnd', [second]);
    const rate = await climb(game, 1000);
    expect(!game.trace.slice(since).some((l) => l.event === 'OnPlayerTouchUp'),
           "the second finger's lift paused the run");
    expect(rate > 1, `the ball climbs ${rate.toFixed(3)} units a second after the second finger's lift`);
    expect(game.ball().state === 'play', `the ball is ${game.ball().state}`);
    await game.fingers('touchEnd', [first]);
    await game.event('OnPlayerTouchUp', since);
  });

  await check('a hidden tab is silent, and the sound comes back with the page', async (context) => {
    const game = await home(context);
    await game.fingers('touchEnd', [await holdBall(game)]);  // the first lift unlocks the sound
    await pause(300);
    await holdBall(game);
    const heldFrom = (await game.probe()).loud;
    await pause(1500);  // the music fades in
    let probe = await game.probe();
    expect(probe.audio === 'running', `the audio context is ${probe.audio} while the ball is held`);
    expect(probe.loud > heldFrom, 'silent while the ball is held and the page in front');
    const other = await context.newPage();
    await other.bringToFront();
    expect(await game.read('document.visibilityState') === 'hidden', 'the game page is not hidden');
    await pause(300);
    const hiddenFrom = (await game.probe()).loud;
    await pause(1500);
    probe = await game.probe();
    expect(probe.loud === hiddenFrom, `${probe.loud - hiddenFrom} sounding blocks while hidden`);
    const since = game.trace.length;
    await game.page.bringToFront();
    await game.event('OnPlayerTouchUp', since);  // away, the run paused as a lift pauses it
    let state = '';
    for (let i = 0; i < 40 && state !== 'running'; ++i, await pause(50)) state = (await game.probe()).audio;
    expect(state === 'running', `the audio context is ${state} after coming back`);
    expect(game.ball().state === 'play', `the ball is ${game.ball().state} after coming back`);
    // Held again (a touch's start is no user activation: the page's own return started the sound).
    await game.fingers('touchEnd', []);
    await holdBall(game, 3);
    const backFrom = (await game.probe()).loud;
    for (let i = 0; i < 20 && probe.loud <= backFrom; ++i, await pause(100)) probe = await game.probe();
    expect(probe.loud > backFrom, 'silent after coming back');
  });

  await check('turned and resized, the whole canvas stays on screen and the ball can be taken', async (context) => {
    const game = await home(context);
    for (const [width, height] of [[390, 844], [844, 390], [390, 844], [412, 915]]) {
      await game.page.setViewport(phoneScreen(width, height));
      let r = null;
      for (let i = 0; i < 40; ++i, await pause(50)) {
        r = await game.layout();
        const fits = r.left >= 0 && r.top >= 0 && r.left + r.width <= r.pageWidth + 0.5 &&
                     r.top + r.height <= r.pageHeight + 0.5;
        const full = Math.min(r.pageWidth / 720, r.pageHeight / 1280);
        const largest = r.width >= 720 * full - 1 && r.height >= 1280 * full - 1;
        const sharp = Math.abs(r.bufferWidth - r.width * 3) <= 3 && Math.abs(r.bufferHeight - r.height * 3) <= 3;
        if (fits && largest && sharp) break;
      }
      const where = `${width} x ${height}: canvas ${JSON.stringify(r)}`;
      expect(r.left >= 0 && r.top >= 0 && r.left + r.width <= r.pageWidth + 0.5 &&
             r.top + r.height <= r.pageHeight + 0.5, `off screen at ${where}`);
      expect(Math.abs(r.width / r.height - 720 / 1280) < 0.01, `not portrait at ${where}`);
      expect(Math.abs(r.bufferWidth - r.width * 3) <= 3, `not drawn at the pixel ratio at ${where}`);
      await pause(500);  // the game's frame after the resize
      const finger = await holdBall(game);
      await pause(300);
      const since = game.trace.length;
      await game.fingers('touchEnd', [finger]);
      await game.event('OnPlayerTouchUp', since);
      await pause(800);  // the view eases to a stop
    }
  });

  // A notch above and a home bar below (the insets a phone reports as env(safe-area-inset-*)):
  // the canvas, and with it the score, the coins and every close button, stays between them.
  await check('a notch and a home bar: the canvas stays inside the safe area', async (context) => {
    const inset = {top: 120, bottom: 34, left: 0, right: 0};
    const game = await PhonePage.openPhone(context, url(), phoneScreen(390, 844), (session) =>
      session.send('Emulation.setSafeAreaInsetsOverride', {insets: inset}));
    await game.event('OnGameReady');
    await game.until('the ball', () => game.ball()?.at);
    const r = await game.layout();
    expect(r.top >= inset.top && r.top + r.height <= r.pageHeight - inset.bottom + 0.5,
           `the canvas spans ${r.top} to ${r.top + r.height} of ${r.pageHeight}, insets ${inset.top} and ${inset.bottom}`);
    expect(r.height >= r.pageHeight - inset.top - inset.bottom - 1 || r.width >= r.pageWidth - 1,
           `the canvas is smaller than the safe area allows: ${JSON.stringify(r)}`);
    await pause(500);
    const finger = await holdBall(game);
    await game.fingers('touchEnd', [finger]);
  });

  // In the browser's own profile: Chromium never installs from a private one.
  await check('the page installs as an app', async () => {
    const game = await PhonePage.openPhone(browser.defaultBrowserContext(), `${server.url}index.html?trace`,
                                           phoneScreen(390, 844));
    await game.event('OnGameReady');
    await game.read("navigator.serviceWorker.ready.then(() => true)");
    const {installabilityErrors} = await game.session.send('Page.getInstallabilityErrors');
    expect(installabilityErrors.length === 0,
           `installability errors: ${JSON.stringify(installabilityErrors)}`);
    const manifest = await game.session.send('Page.getAppManifest');
    expect(manifest.errors.length === 0, `manifest errors: ${JSON.stringify(manifest.errors)}`);
    // A home screen takes PNGs of 192 and 512 pixels it may crop to its own shape (maskable).
    const {icons} = JSON.parse(manifest.data);
    for (const size of [192, 512]) {
      const icon = icons.find((i) => i.sizes === `${size}x${size}` && i.type === 'image/png' &&
                                     i.purpose.split(' ').includes('maskable'));
      expect(icon, `no maskable ${size} px PNG icon`);
      const png = Buffer.from(await (await fetch(new URL(icon.src, manifest.url))).arrayBuffer());
      expect(png.readUInt32BE(16) === size && png.readUInt32BE(20) === size, `${icon.src} is not ${size} px`);
    }
    await game.page.close();
  });

  await check('a run asks to keep the screen on, and a loss buzzes', async (context) => {
    const game = await home(context);
    const finger = await holdBall(game);
    await pause(300);
    expect((await game.probe()).wakeLocks >= 1, 'no screen wake lock asked for during the run');
    for (let i = 1; i <= 12; ++i) {  // drag the ball far off the line
      finger.x = Math.max(5, finger.x - 20);
      await game.fingers('touchMove', [finger]);
      await pause(30);
    }
    await game.event('OnGameOver');
    await pause(300);
    const probe = await game.probe();
    expect(probe.vibrations.length === 1, `${probe.vibrations.length} vibrations at the loss`);
    await game.fingers('touchEnd', [finger]);
  });

  // As play-web.sh serves it: the build's own compressed copies, the game typed for streaming
  // compilation, revalidated on the next visit.
  await check('the static server sends the precompressed build', async (context) => {
    const web = await serveStatic(site);
    try {
      let sent = null;
      const game = await PhonePage.openPhone(context, `${web.url}index.html?nosw&trace`, phoneScreen(390, 844),
                                             async (session) => { sent = await transfers(session); });
      await game.event('OnGameReady');
      for (const file of ['zentrak.wasm', 'zentrak.data', 'zentrak.js', 'index.html']) {
        const t = sent().find((x) => x.file === file);
        expect(t, `${file} not fetched`);
        const encoding = t.headers['content-encoding'];
        expect(['br', 'gzip'].includes(encoding), `${file} sent with Content-Encoding ${encoding}`);
        const raw = fs.statSync(path.join(site, file)).size;
        expect(t.bytes < raw * 0.7, `${file}: ${t.bytes} bytes sent for ${raw}`);
      }
      expect(sent().find((x) => x.file === 'zentrak.wasm').mimeType === 'application/wasm',
             'the game is not served as application/wasm');
      const cache = sent().find((x) => x.file === 'zentrak.wasm').headers['cache-control'];
      expect(/no-cache/.test(cache), `the game's Cache-Control is ${cache}`);
    } finally {
      web.close();
    }
  });
}
