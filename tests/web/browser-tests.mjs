// The web build played in headless Chromium as a phone (720 x 1280, touch), through real touch
// events. Usage: node browser-tests.mjs SITE_DIR [ZENTRAK [ZENTRAK_SERVER]]
// Exits 77 (a skip for ctest) when SITE_DIR holds no web build.
import fs from 'node:fs';
import path from 'node:path';

const site = process.argv[2];
if (!site || !fs.existsSync(path.join(site, 'zentrak.wasm'))) {
  console.log(`SKIPPED: no web build in ${site} (build it: scripts/build-web-libs.sh && ` +
              'cmake --preset web && cmake --build --preset web)');
  process.exit(77);
}
// Loaded only now, so that a machine without the web build skips without puppeteer too.
let phone;
try {
  phone = await import('./phone.mjs');
} catch (e) {
  console.error(`puppeteer-core is missing (npm ci --prefix tests/web): ${e.message}`);
  process.exit(1);
}
const {GamePage, PHONE, findChromium, launch, serve} = phone;
const chromium = findChromium();
if (!chromium) {
  console.error('chromium is not on PATH (scripts/install-deps.sh --web installs it)');
  process.exit(1);
}

const server = await serve(site);
const browser = await launch(chromium);
const failures = [];

// Each case gets a fresh profile (its own IndexedDB), so none sees another's saved data.
async function check(name, body) {
  const context = await browser.createBrowserContext();
  const started = Date.now();
  try {
    await body(context);
    console.log(`ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failures.push(name);
    console.log(`FAIL  ${name}: ${e.stack || e}`);
  } finally {
    await context.close();
  }
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// The game's page with its trace on; the service worker stays out of the way of fresh builds.
const gameUrl = (query = '') => `${server.url}index.html?nosw&trace${query ? '&' + query : ''}`;

// Waits for the ball to wait on the home screen and touches it; the run starts.
async function startRun(game) {
  await game.event('OnGameReady');
  const ball = await game.until('a ball on the home screen', () => {
    const b = game.ball();
    return b && b.at && b.state === 'ready' ? b : null;
  });
  const since = game.trace.length;
  await game.touch('touchStart', ball.at[0], ball.at[1]);
  await game.event('OnGameStart', since);
  return ball;
}

let english = null;  // the English home screen's pixels, to tell other scripts apart

await check('the first frame shows the home screen', async (context) => {
  const game = await GamePage.open(context, gameUrl('language=English'));
  await game.event('OnGameHome');
  await game.until('the ball', () => game.ball());
  await new Promise((r) => setTimeout(r, 1500));  // the home screen eases in
  english = await game.pixels();
  expect(english.colours >= 40, `only ${english.colours} colours on the canvas: blank?`);
  expect(english.lit > 0.05, `only ${(english.lit * 100).toFixed(1)} % of the page is lit`);
  expect(!game.lines.some((l) => /Font not found|Font failed/.test(l)), 'a font is missing');
});

// The first frames need no text: they are drawn while the fonts are still on their way, and the
// texts appear once the fonts are there. The game's code and data come once each: the page's
// preloads are what the game uses.
await check('the first frames come before the fonts, and the texts with them', async (context) => {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  const held = [];
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (new URL(request.url()).pathname.startsWith('/fonts/')) held.push(request);
    else request.continue();
  });
  const game = new GamePage(page);
  const since = server.served.length;
  await page.goto(gameUrl('language=English'));
  await game.event('OnGameReady');  // frames have run: the home screen eased in
  await game.until('the ball waiting', () => game.ball()?.state === 'ready');
  expect(held.length >= 4, `${held.length} fonts asked for`);
  await new Promise((r) => setTimeout(r, 1500));  // the home screen eases in, still without texts
  const textless = await game.pixels();
  expect(textless.colours >= 20, `only ${textless.colours} colours on the canvas before the fonts: blank?`);
  for (const request of held) request.continue();
  await new Promise((r) => setTimeout(r, 1500));
  const shown = await game.pixels(textless);
  // The texts, not just the hand's slow wave (about 0.3 %).
  expect(shown.differ > 0.02, `${(shown.differ * 100).toFixed(2)} % of pixels changed once the fonts came`);
  expect(!game.lines.some((l) => /Font not found|Font failed/.test(l)), 'a font is missing');
  if (english) {
    const same = await game.pixels(english);
    expect(same.differ < 0.01, `${(same.differ * 100).toFixed(2)} % of pixels differ from the home screen`);
  }
  for (const file of ['/zentrak.wasm', '/zentrak.data']) {
    const times = server.served.slice(since).filter((s) => s.path === file).length;
    expect(times === 1, `${file} fetched ${times} times`);
  }
});

await check('a touch on the ball starts a run and a drag steers it', async (context) => {
  const game = await GamePage.open(context, gameUrl('language=English'));
  const start = await startRun(game);
  await game.until('the ball in play', () => game.ball()?.state === 'play');
  // Drag right in small steps, as a finger does, and see the ball follow.
  const [x0, y0] = start.at;
  const before = game.ball().x;
  for (let i = 1; i <= 10; ++i) {
    await game.touch('touchMove', x0 + 12 * i, y0);
    await new Promise((r) => setTimeout(r, 30));
  }
  await game.until('the ball steered right', () => {
    const b = game.ball();
    return b && b.x > before + 0.5;
  }, 5);
  await game.touch('touchEnd');
});

await check('a loss reaches the result screen, and back declines the offer', async (context) => {
  const game = await GamePage.open(context, gameUrl('language=English'));
  const start = await startRun(game);
  // Drag the ball far off the line: it is lost.
  for (let i = 1; i <= 12; ++i) {
    await game.touch('touchMove', Math.max(20, start.at[0] - 40 * i), start.at[1]);
    await new Promise((r) => setTimeout(r, 30));
  }
  await game.event('OnGameOver');
  await game.touch('touchEnd');
  // A continue offer may come first; the browser's back declines it.
  const outcome = await game.until('an offer or the result', (t) =>
    t.find((l) => ['OnGameResult', 'OnGameContinueCoin', 'OnGameContinueVideo'].includes(l.event)));
  if (outcome.event !== 'OnGameResult') {
    await game.backUntil('the result', (t) => t.find((l) => l.event === 'OnGameResult'));
  }
  await game.event('OnGameResult');
});

await check('the browser back closes a screen, asks to quit on home, and quitting stays home', async (context) => {
  const game = await GamePage.open(context, gameUrl('language=English'));
  await game.event('OnGameReady');
  await game.tap('shopButton');
  await game.event('OnGameShop');
  let since = game.trace.length;
  await game.backUntil('the shop closed', (t) => t.slice(since).find((l) => /OnGame(Resume|Home|Ready)/.test(l.event)));
  since = game.trace.length;
  await game.backUntil('the quit question', (t) => t.slice(since).find((l) => l.event === 'OnGameExit'));
  since = game.trace.length;
  await game.tap('yesButton');
  await game.event('OnGameResume', since);
  await new Promise((r) => setTimeout(r, 300));
  expect(game.page.url().includes('index.html'), `the page was left for ${game.page.url()}`);
  expect(game.ball(), 'no ball on the home screen after quitting');
});

await check('a purchase survives a page reload', async (context) => {
  const game = await GamePage.open(context, gameUrl('language=English'));
  const coinsNow = () => {
    const line = [...game.trace].reverse().find((l) => l.event === 'OnTotalCoinSet');
    return line ? +line.payload : null;
  };
  // Coins from the coin shop (a first gift), then a shield bought with them.
  await game.event('OnGameReady');
  await game.tap('shop2Button');
  await game.tap('freeButton');
  await game.until('coins', () => coinsNow() > 0);
  await game.tap('closeButton');
  await game.tap('shopButton');
  await game.tap('shieldItemPurchaseButton');
  await game.event('OnShieldItemPurchase');
  await game.saved();  // written through; a tab closed sooner would lose the purchase
  game.trace.length = 0;
  await game.page.reload();
  // A run starts with the shields owned.
  await startRun(game);
  const shields = await game.event('OnShieldItemSet');
  expect(+shields.payload === 1, `${shields.payload} shields after the reload, 1 bought`);
});

for (const [language, font] of [['Thai', 'Loma.ttf'], ['Japanese', 'wqy-microhei.ttc']]) {
  await check(`the ${language} home screen draws its glyphs`, async (context) => {
    const game = await GamePage.open(context, gameUrl(`language=${language}`));
    await game.event('OnGameHome');
    await game.until('the ball', () => game.ball());
    await new Promise((r) => setTimeout(r, 1500));
    expect(server.served.some((s) => s.path === `/fonts/${font}` && s.status === 200),
           `${font} was not fetched`);
    expect(!game.lines.some((l) => /Font not found|Font failed/.test(l)), 'a font is missing');
    // A face without the script's glyphs would draw boxes; the game says so once.
    expect(!game.lines.some((l) => /Font lacks characters/.test(l)), 'texts drawn with missing glyphs');
    expect(english, 'no English home screen to compare with');
    const shot = await game.pixels(english);
    // The texts change, the sky and the ball do not: some pixels, not most.
    expect(shot.differ > 0.002 && shot.differ < 0.5,
           `${(shot.differ * 100).toFixed(2)} % of pixels differ from English`);
  });
}

// The page's own line breakers, not the fallback at spaces: Chinese and Japanese would then
// start lines with "，" or "。", and Thai would not break between its words. The console says
// which are in use the first time a text is wrapped (the help page's). libthai's word list
// (0.14 MB) is for Thai alone: the page fetches it with the Thai fonts, before any text needs it
// (the game's own request, made when a text is wrapped, is a synchronous one that holds the
// frame), and no other language asks for it.
for (const [language, breakers, fetched] of [['Japanese', ['Line breakers: libunibreak'], []],
                                              ['Thai', ['Line breakers: libunibreak', 'Thai word breaker: libthai'], ['fetch']]]) {
  await check(`the ${language} help page wraps with ${breakers.length === 1 ? 'libunibreak' : 'libunibreak and libthai'}`, async (context) => {
    const page = await context.newPage();
    await page.setViewport(PHONE);
    const asked = [];  // how the word list was asked for
    page.on('request', (request) => {
      if (new URL(request.url()).pathname === '/fonts/thbrk.tri') asked.push(request.resourceType());
    });
    const game = new GamePage(page);
    await page.goto(gameUrl(`language=${language}`));
    await game.event('OnGameReady');
    await game.tap('helpButton');
    for (const line of breakers) await game.until(`"${line}"`, () => game.lines.includes(line));
    expect(!game.lines.some((l) => /cannot be found|break at spaces only/.test(l)), 'a line breaker is missing');
    expect(asked.join() === fetched.join(), `the word list was asked for as [${asked.join()}], not [${fetched.join()}]`);
  });
}

const {phoneTests} = await import('./phone-tests.mjs');
await phoneTests({browser, check, expect, server, site});
const {replayTests} = await import('./replay-tests.mjs');
await replayTests({check, expect, server, zentrak: process.argv[3]});
const {onlineTests} = await import('./online-tests.mjs');
await onlineTests({check, expect, site, staticServer: server, serverBinary: process.argv[4]});

await browser.close();
server.close();
if (failures.length) {
  console.log(`${failures.length} browser test(s) failed: ${failures.join('; ')}`);
  process.exit(1);
}
console.log('all browser tests passed');
