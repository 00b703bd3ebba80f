// Figures of the web build (not tests): what a first visit downloads, how long the page takes to
// its first frame against a bare SDL page built the same way (same run), and the frame rate and
// main-thread time per frame of autoplay in headless Chromium.
// Usage: node bench/web/measure.mjs [SITE_DIR] [--runs N] [--seconds N]
// (build the baseline first: cmake --build --preset web --target bare_sdl_page)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {GamePage, findChromium, launch, serve} from '../../tests/web/phone.mjs';

const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 ? Number(argv[i + 1]) : fallback;
};
const site = argv[0] && !argv[0].startsWith('--') ? argv[0] : 'build/web/site';
const runs = option('--runs', 5);
const seconds = option('--seconds', 20);

const gz = (file) => zlib.gzipSync(fs.readFileSync(path.join(site, file)), {level: 9}).length;
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

console.log('Transfer size, gzip -9:');
let first = 0;
for (const file of ['index.html', 'zentrak.js', 'zentrak.wasm', 'zentrak.data', 'manifest.webmanifest', 'icon.svg', 'sw.js']) {
  const size = gz(file);
  first += size;
  console.log(`  ${file.padEnd(22)} ${mb(size)}`);
}
console.log(`  first visit (no CJK or Thai font) ${mb(first)}`);
for (const font of fs.readdirSync(path.join(site, 'fonts'))) {
  console.log(`  + fonts/${font.padEnd(18)} ${mb(gz('fonts/' + font))} when its language is used`);
}

const server = await serve(site);
const browser = await launch(findChromium());

// Navigation start to the first frame on screen, in a fresh profile each time (no cache).
async function firstFrame(url) {
  const context = await browser.createBrowserContext();
  const game = await GamePage.open(context, url);
  await game.page.waitForFunction(() => window.zentrakFirstFrame !== undefined, {timeout: 60000});
  const ms = await game.page.evaluate(() => window.zentrakFirstFrame);
  if (process.env.ZENTRAK_TIMINGS) {  // where the time goes: each download's end, then the frame
    console.log(await game.page.evaluate(() => performance.getEntriesByType('resource')
      .map((e) => `${e.name.split('/').pop()} ${e.responseEnd.toFixed(0)} ms`).join(', ') +
      (window.zentrakRuntimeReady ? `; runtime ready ${window.zentrakRuntimeReady.toFixed(0)} ms` : '') +
      `; first frame ${window.zentrakFirstFrame.toFixed(0)} ms`));
  }
  await context.close();
  return ms;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
if (fs.existsSync(path.join(site, 'bench/bare.js'))) {
  const game = [], bare = [];
  for (let i = 0; i < runs; ++i) {  // interleaved, so both see the same machine
    bare.push(await firstFrame(`${server.url}bench/bare.html`));
    game.push(await firstFrame(`${server.url}index.html?nosw&firstframe&language=English`));
  }
  const g = median(game), b = median(bare);
  console.log(`Navigation to first frame, median of ${runs}: game ${g.toFixed(0)} ms, bare SDL page ` +
              `${b.toFixed(0)} ms: ${(g / b).toFixed(2)} x`);
} else {
  console.log('No bare SDL page (cmake --build --preset web --target bare_sdl_page): start-up not compared');
}

// Autoplay for a while: the game's own report, and the main thread's busy time from Chromium.
{
  const context = await browser.createBrowserContext();
  const game = await GamePage.open(context, `${server.url}index.html?nosw&autoplay&language=English&seconds=${seconds}`);
  await game.page.waitForFunction(() => window.Module && Module.calledRun, {timeout: 60000});
  const session = await game.page.createCDPSession();
  await session.send('Performance.enable');
  const metric = async (name) => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const busy0 = await metric('TaskDuration');
  const report = await game.until('the report', () => game.lines.find((l) => l.startsWith('window:')), seconds + 60);
  const busy = (await metric('TaskDuration')) - busy0;
  const frames = Number(report.match(/window: (\d+) frames/)[1]);
  console.log(`Autoplay: ${report}`);
  console.log(`  main thread busy ${(busy * 1000 / frames).toFixed(2)} ms per frame (Chromium's TaskDuration)`);
  await context.close();
}

await browser.close();
server.close();
