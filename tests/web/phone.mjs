// The web build as a phone sees it: a local server for the site folder, headless Chromium with a
// 720 x 1280 touch screen, and the game's trace read from the browser's console.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml', '.ttf': 'font/ttf', '.ttc': 'font/collection', '.png': 'image/png',
};

// The servers' ports: any free one, or from $ZENTRAK_WEB_PORT on where a machine hands out ranges.
const testPort = (offset) => (process.env.ZENTRAK_WEB_PORT ? Number(process.env.ZENTRAK_WEB_PORT) + offset : 0);

// Serves one folder on 127.0.0.1 (a free port); every response is logged in `served`.
export async function serve(root) {
  const served = [];
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.resolve(base, '.' + (name.endsWith('/') ? name + 'index.html' : name));
    const inside = file.startsWith(base + path.sep);
    fs.readFile(file, (err, body) => {
      const status = !inside || err ? 404 : 200;
      served.push({path: name, status, bytes: status === 200 ? body.length : 0});
      if (status !== 200) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
      res.end(body);
    });
  });
  await new Promise((done) => server.listen(testPort(0), '127.0.0.1', done));
  return {url: `http://127.0.0.1:${server.address().port}/`, served, close: () => server.close()};
}

// Debian's chromium from PATH ($CHROMIUM wins).
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  return null;
}

export async function launch(executablePath, extraArgs = []) {
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio', ...extraArgs];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath, headless: true, args, pipe: true});  // no debugging port
}

export const PHONE = {width: 720, height: 1280, deviceScaleFactor: 1, isMobile: true, hasTouch: true};

// One game page: its trace lines (parsed JSON), its console text and touch helpers.
export class GamePage {
  static async open(context, url) {
    const page = await context.newPage();
    await page.setViewport(PHONE);
    const game = new GamePage(page);
    await page.goto(url);
    return game;
  }

  constructor(page) {
    this.page = page;
    this.lines = [];   // every console line
    this.trace = [];   // the game's JSON trace lines
    this.errors = [];
    page.on('console', (msg) => {
      const text = msg.text();
      this.lines.push(text);
      if (text.startsWith('{')) {
        try { this.trace.push(JSON.parse(text)); } catch { /* not ours */ }
      }
    });
    page.on('pageerror', (e) => this.errors.push(String(e)));
  }

  // Waits until fn(trace) gives a truthy value and returns it.
  async until(what, fn, seconds = 30) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const found = fn(this.trace);
      if (found) return found;
      if (this.errors.length) throw new Error(`page error while waiting for ${what}: ${this.errors[0]}`);
      if (Date.now() > end) {
        throw new Error(`no ${what} within ${seconds} s; last trace lines:\n` +
                        this.trace.slice(-8).map((l) => JSON.stringify(l)).join('\n'));
      }
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  event(name, since = 0) {
    return this.until(name, (t) => t.slice(since).find((l) => l.event === name));
  }

  // The ball's latest line: {x, y, state, at: [x, y] on the canvas}.
  ball() {
    const line = [...this.trace].reverse().find((l) => l.ball !== undefined);
    if (!line || !line.ball) return null;
    const [x, y, state] = line.ball.split(' ');
    return {x: +x, y: +y, state, at: line.at ? line.at.split(' ').map(Number) : null};
  }

  // The latest place of a button whose name is given; null when none can be pressed.
  button(name) {
    const line = [...this.trace].reverse().find((l) => l.buttons !== undefined);
    if (!line) return null;
    for (const entry of line.buttons.split(';')) {
      const [n, x, y] = entry.trim().split(' ');
      if (n === name) return [+x, +y];
    }
    return null;
  }

  // One finger through Chromium's touch input (the session keeps the finger's state).
  async touch(type, x, y) {
    this.session ??= await this.page.createCDPSession();
    await this.session.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{x, y, id: 1}],
    });
  }

  // Taps a button once it can be pressed and stays put (buttons slide in).
  async tap(name) {
    let place = null;
    await this.until(`button ${name}`, () => {
      const now = this.button(name);
      const steady = now && place && now[0] === place[0] && now[1] === place[1];
      place = now;
      return steady;
    });
    await this.tapAt(place[0], place[1]);
  }

  // The browser's back until the trace shows what it should do (a screen that is still moving
  // ignores the back key, as on a phone); returns the line that showed it.
  async backUntil(what, fn) {
    for (let i = 0; i < 8; ++i) {
      await this.page.goBack();
      try {
        return await this.until(what, fn, 1.5);
      } catch { /* not yet: again */ }
    }
    return this.until(what, fn, 1);
  }

  // A finger down and up a few frames later (down and up in one frame would be no tap).
  async tapAt(x, y) {
    await this.touch('touchStart', x, y);
    await new Promise((r) => setTimeout(r, 80));
    await this.touch('touchEnd');
  }

  // The value of a page expression, evaluated without a user gesture.
  async read(expression) {
    this.session ??= await this.page.createCDPSession();
    const {result, exceptionDetails} = await this.session.send('Runtime.evaluate',
      {expression, returnByValue: true, userGesture: false, awaitPromise: true});
    if (exceptionDetails) throw new Error(`${expression.slice(0, 200)}: ${exceptionDetails.text}`);
    return result.value;
  }

  // Pixels of the page as the player sees them: how many colours (quantised), how much of it is
  // not near black and, given an earlier shot, the share of pixels that differ from it.
  async pixels(earlier = null) {
    const png = await this.page.screenshot({encoding: 'base64'});
    // Decoded in the page without a user gesture, as every read of ours (a granted gesture would
    // unlock the page's sound for the checks after it).
    const measure = async (data, before) => {
      const read = async (b64) => {
        const img = new Image();
        img.src = 'data:image/png;base64,' + b64;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width;
        c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        return g.getImageData(0, 0, c.width, c.height).data;
      };
      const d = await read(data);
      const colours = new Set();
      let lit = 0;
      for (let i = 0; i < d.length; i += 4) {
        colours.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | (d[i + 2] >> 4));
        if (d[i] + d[i + 1] + d[i + 2] > 60) ++lit;
      }
      let differ = null;
      if (before) {
        const e = await read(before);
        differ = 0;
        for (let i = 0; i < d.length; i += 4) {
          if (Math.abs(d[i] - e[i]) + Math.abs(d[i + 1] - e[i + 1]) + Math.abs(d[i + 2] - e[i + 2]) > 60) ++differ;
        }
        differ /= d.length / 4;
      }
      return {colours: colours.size, lit: lit / (d.length / 4), differ};
    };
    const stats = await this.read(
      `(${measure})(${JSON.stringify(png)}, ${JSON.stringify(earlier ? earlier.png : null)})`);
    return {...stats, png};
  }

  // Waits until the saved data is written through to IndexedDB.
  async saved() {
    await this.page.waitForFunction(() => window.Module && !Module.persisting && !Module.persistAgain);
  }
}

// A phone's screen in CSS pixels, at its pixel ratio.
export const phoneScreen = (width, height) =>
  ({width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: width > height});

// Put into the page before its own scripts: counts the sound blocks the page's audio produces and
// how many of them are not silent, and the screen wake lock and vibration calls it makes.
const PROBE = `(() => {
  const probe = window.zentrakProbe = {blocks: 0, loud: 0, wakeLocks: 0, vibrations: []};
  const make = AudioContext.prototype.createScriptProcessor;
  AudioContext.prototype.createScriptProcessor = function(...args) {
    const node = make.apply(this, args);
    let handler = null;
    node.onaudioprocess = (e) => {
      if (!handler) return;
      handler(e);
      let peak = 0;
      for (let c = 0; c < e.outputBuffer.numberOfChannels; ++c) {
        for (const v of e.outputBuffer.getChannelData(c)) peak = Math.max(peak, Math.abs(v));
      }
      probe.blocks++;
      if (peak > 1e-3) probe.loud++;
    };
    Object.defineProperty(node, 'onaudioprocess', {set(fn) { handler = fn; }, get() { return handler; }});
    return node;
  };
  navigator.vibrate = (ms) => { probe.vibrations.push(ms); return true; };
  if (navigator.wakeLock) {
    const request = navigator.wakeLock.request.bind(navigator.wakeLock);
    navigator.wakeLock.request = (type) => { probe.wakeLocks++; return request(type); };
  }
})();`;

// The game as a phone player reaches it: input only through the DevTools protocol's touch events,
// and the page read with evaluations that are no user gesture (puppeteer's own evaluate is one,
// and would unlock the sound by itself).
export class PhonePage extends GamePage {
  // beforeLoad(session): called before the page is opened (to follow its network, say).
  static async openPhone(context, url, screen, beforeLoad = async () => {}) {
    const page = await context.newPage();
    await page.setViewport(screen);
    const game = new PhonePage(page);
    game.session = await page.createCDPSession();
    await game.session.send('Page.enable');
    await game.session.send('Page.addScriptToEvaluateOnNewDocument', {source: PROBE});
    await beforeLoad(game.session);
    await page.goto(url);
    return game;
  }

  // Touch points (each {x, y, id} in page pixels) through Chromium's touch input.
  async fingers(type, touchPoints) {
    await this.session.send('Input.dispatchTouchEvent', {type, touchPoints});
  }

  // The canvas's place on the page, and the page's size.
  layout() {
    return this.read(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
      const c = document.getElementById('canvas');
      return {left: r.left, top: r.top, width: r.width, height: r.height, bufferWidth: c.width,
              bufferHeight: c.height, pageWidth: innerWidth, pageHeight: innerHeight}; })()`);
  }

  // A point of the 720 x 1280 canvas on the page.
  async onPage([x, y]) {
    const r = await this.layout();
    return {x: r.left + x * r.width / 720, y: r.top + y * r.height / 1280};
  }

  probe() {
    return this.read('({...window.zentrakProbe, audio: window.Module && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"})');
  }
}

// The site served by scripts/serve-web.py, as play-web.sh serves it (a free port on 127.0.0.1).
export async function serveStatic(root) {
  const {spawn} = await import('node:child_process');
  const script = new URL('../../scripts/serve-web.py', import.meta.url).pathname;
  const server = spawn('python3', [script, root, '--port', String(testPort(1))], {stdio: ['ignore', 'pipe', 'ignore']});
  const url = await new Promise((resolve, reject) => {
    server.once('exit', (code) => reject(new Error(`serve-web.py ended (${code})`)));
    server.stdout.once('data', (line) => resolve(String(line).match(/http:\S+/)[0]));
  });
  return {url, close: () => server.kill()};
}

// Every response of a page with the bytes it took on the wire, by file name.
export async function transfers(session) {
  const seen = new Map();
  await session.send('Network.enable');
  session.on('Network.responseReceived', (e) => seen.set(e.requestId, {
    file: new URL(e.response.url).pathname.slice(1), mimeType: e.response.mimeType,
    headers: Object.fromEntries(Object.entries(e.response.headers).map(([k, v]) => [k.toLowerCase(), v])),
  }));
  session.on('Network.loadingFinished', (e) => {
    if (seen.has(e.requestId)) seen.get(e.requestId).bytes = e.encodedDataLength;
  });
  return () => [...seen.values()].filter((t) => t.bytes !== undefined);
}
