// Figures of the web build (not tests), served as play-web.sh serves it (scripts/serve-web.py:
// the precompressed files): what a first visit takes on the wire, how long the page takes to its
// first frame against a bare SDL page built the same way (same run, in turns), and the frame rate
// and main-thread time per frame of autoplay on a phone's screen (390 x 844 at 3x), at full speed
// and with the CPU slowed 4 times.
// Usage: node bench/web/measure.mjs [SITE_DIR] [--runs N] [--seconds N] [--port N] [--mbps N] [--start-up-only]
// (build the baseline first: cmake --build --preset web --target bare_sdl_page)
import fs from 'node:fs';
import path from 'node:path';
import {GamePage, findChromium, launch, phoneScreen, serveStatic, transfers} from '../../tests/web/phone.mjs';

const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 ? Number(argv[i + 1]) : fallback;
};
const site = argv[0] && !argv[0].startsWith('--') ? argv[0] : 'build/web/site';
const runs = option('--runs', 7);
const seconds = option('--seconds', 15);
const mbps = option('--mbps', 0);  // the start-up over a line this fast (0: as served)
if (argv.includes('--port')) process.env.ZENTRAK_WEB_PORT = String(option('--port', 0));
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

const server = await serveStatic(site);
const browser = await launch(findChromium());

// Navigation start to the first frame on screen, in a fresh profile each time (no cache); the
// bytes each file took on the wire.
async function firstFrame(url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(phoneScreen(390, 844));
  const session = await page.createCDPSession();
  const sent = await transfers(session);
  if (mbps > 0) {  // a phone's line: its bandwidth and a 40 ms round trip
    await session.send('Network.emulateNetworkConditions', {offline: false, latency: 40,
      downloadThroughput: mbps * 1e6 / 8, uploadThroughput: mbps * 1e6 / 8});
  }
  await page.goto(url);
  await page.waitForFunction(() => window.zentrakFirstFrame !== undefined, {timeout: 120000});
  const ms = await page.evaluate(() => window.zentrakFirstFrame);
  if (process.env.ZENTRAK_TIMINGS) {  // where the time goes: each download's end, then the frame
    console.log(await page.evaluate(() => performance.getEntriesByType('resource')
      .map((e) => `${e.name.split('/').pop()} ${e.responseEnd.toFixed(0)} ms`).join(', ') +
      (window.zentrakRuntimeReady ? `; runtime ready ${window.zentrakRuntimeReady.toFixed(0)} ms` : '') +
      `; first frame ${window.zentrakFirstFrame.toFixed(0)} ms`));
  }
  await new Promise((r) => setTimeout(r, 300));  // the last responses' ends
  const files = sent();
  await context.close();
  return {ms, files};
}

// First visit: everything the page fetched until its home screen is ready (and a second more).
{
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(phoneScreen(390, 844));
  const sent = await transfers(await page.createCDPSession());
  const game = new GamePage(page);
  await page.goto(`${server.url}index.html?nosw&trace&language=English`);
  await game.event('OnGameReady');
  await new Promise((r) => setTimeout(r, 1000));
  const files = sent();
  await context.close();
  console.log('First visit, bytes on the wire (brotli where the browser takes it):');
  let total = 0, raw = 0;
  for (const f of files.sort((a, b) => b.bytes - a.bytes)) {
    const size = fs.existsSync(path.join(site, f.file)) ? fs.statSync(path.join(site, f.file)).size : 0;
    total += f.bytes;
    raw += size;
    console.log(`  ${f.file.padEnd(24)} ${mb(f.bytes)} (${mb(size)} raw, ${f.headers['content-encoding'] || 'identity'})`);
  }
  console.log(`  first visit ${mb(total)} (raw ${mb(raw)})`);
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
if (fs.existsSync(path.join(site, 'bench/bare.js'))) {
  const game = [], bare = [];
  for (let i = 0; i < runs; ++i) {  // in turns, so both see the same machine
    bare.push((await firstFrame(`${server.url}bench/bare.html`)).ms);
    game.push((await firstFrame(`${server.url}index.html?nosw&firstframe&language=English`)).ms);
  }
  const g = median(game), b = median(bare);
  console.log(`Navigation to first frame${mbps > 0 ? ` over ${mbps} Mbit/s` : ''}, median of ${runs}: game ${g.toFixed(0)} ms, bare SDL page ` +
              `${b.toFixed(0)} ms: ${(g / b).toFixed(2)} x`);
} else {
  console.log('No bare SDL page (cmake --build --preset web --target bare_sdl_page): start-up not compared');
}

// Autoplay for a while: the game's own report, and the main thread's busy time from Chromium.
for (const throttle of argv.includes('--start-up-only') ? [] : [1, 4]) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(phoneScreen(390, 844));
  const game = new GamePage(page);
  const session = await page.createCDPSession();
  await session.send('Emulation.setCPUThrottlingRate', {rate: throttle});
  await page.goto(`${server.url}index.html?nosw&autoplay&language=English&seconds=${seconds}`);
  await page.waitForFunction(() => window.Module && Module.calledRun, {timeout: 120000});
  await session.send('Performance.enable');
  const metric = async (name) => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const busy0 = await metric('TaskDuration');
  const report = await game.until('the report', () => game.lines.find((l) => l.startsWith('window:')), seconds + 120);
  const busy = (await metric('TaskDuration')) - busy0;
  const frames = Number(report.match(/window: (\d+) frames/)[1]);
  console.log(`Autoplay, CPU slowed ${throttle} x: ${report}`);
  console.log(`  main thread busy ${(busy * 1000 / frames).toFixed(2)} ms per frame (Chromium's TaskDuration)`);
  await context.close();
}

await browser.close();
server.close();
