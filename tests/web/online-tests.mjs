// The online board from the browser: the web build served by zentrak-server itself (a temporary
// SQLite board, a free loopback port of 18100-18199) talks to its page's origin with no setting.
// A run played with touch events reaches the global board with its score, the leaderboard screen
// opens in its online form, the run's /r/RUNID link plays it in the page, a run made while the
// server is down waits in the saved data until it is back, and a page on a plain web host keeps
// the device's board. Input only through the DevTools protocol's touch events; the page is read
// without user gestures.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import {PhonePage, PHONE} from './phone.mjs';

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

async function freePort(first = 18100, last = 18199) {
  for (let port = first; port <= last; ++port) {
    const free = await new Promise((resolve) => {
      const probe = net.createServer().once('error', () => resolve(false));
      probe.listen(port, '127.0.0.1', () => probe.close(() => resolve(true)));
    });
    if (free) return port;
  }
  throw new Error(`no free port in ${first}-${last}`);
}

// zentrak-server on the site folder, its board in `dir`; resolves once /v1/health answers.
async function startServer(binary, site, dir, port) {
  const url = `http://127.0.0.1:${port}`;
  const child = spawn(binary, ['--listen', `127.0.0.1:${port}`, '--db', `sqlite:${path.join(dir, 'board.db')}`,
                               '--web', site, '--workers', '2'], {stdio: ['ignore', 'ignore', 'pipe']});
  let log = '';
  child.stderr.on('data', (d) => { log += d; });
  const stop = () => new Promise((resolve) => {
    if (child.exitCode !== null) return resolve();
    child.once('exit', resolve);
    child.kill('SIGTERM');
  });
  for (let i = 0; i < 100; ++i) {
    try {
      if ((await fetch(`${url}/v1/health`)).status === 200) return {url, stop, log: () => log};
    } catch { /* not yet */ }
    if (child.exitCode !== null) break;
    await pause(100);
  }
  await stop();
  throw new Error(`zentrak-server did not start:\n${log}`);
}

// Plays one run on the page and loses it (the ball dragged off the line once it has climbed a
// little), declines a continue offer, goes home; returns the game's best score.
async function loseARun(game) {
  const since = game.trace.length;
  const ball = await game.until('a ball on the home screen', () => {
    const b = game.ball();
    return b && b.at && b.state === 'ready' ? b : null;
  });
  await game.fingers('touchStart', [{x: ball.at[0], y: ball.at[1], id: 1}]);
  await game.event('OnGameStart', since);
  await game.until('the ball climbing', () => game.ball()?.y > ball.y + 4, 20);
  for (let i = 1; i <= 12; ++i) {
    await game.fingers('touchMove', [{x: Math.max(20, ball.at[0] - 40 * i), y: ball.at[1], id: 1}]);
    await pause(30);
  }
  await game.event('OnGameOver', since);
  await game.fingers('touchEnd', []);
  const outcome = await game.until('an offer or the result', (t) => t.slice(since).find((l) =>
    ['OnGameResult', 'OnGameContinueCoin', 'OnGameContinueVideo'].includes(l.event)));
  if (outcome.event !== 'OnGameResult') {
    await game.backUntil('the result', (t) => t.slice(since).find((l) => l.event === 'OnGameResult'));
  }
  const best = await game.until('the best score', (t) => [...t].reverse().find((l) => l.event === 'OnBestScore'));
  // The result screen's buttons slide in: a tap that lands before they rest is tried again.
  const resultAt = game.trace.findIndex((l, i) => i >= since && l.event === 'OnGameResult');
  for (let tries = 0; ; ++tries) {
    await game.tap('closeButton');
    try {
      await game.until('home', (t) => t.slice(resultAt).find((l) => l.event === 'OnGameHome'), 3);
      break;
    } catch (e) {
      if (tries === 4) throw e;
    }
  }
  await toHome(game);
  return +best.payload;
}

// Waits for the home screen's buttons, closing with the back gesture a popup that opens over it
// (a launch may bring the daily bonus).
async function toHome(game) {
  const latest = () => [...game.trace].reverse().find((l) => l.buttons !== undefined)?.buttons ?? '';
  for (const end = Date.now() + 30000; Date.now() < end;) {
    if (latest().includes('leaderboardButton')) {
      await pause(700);
      if (latest().includes('leaderboardButton')) return;
    } else if (latest().startsWith('closeButton')) {
      await game.page.goBack();
      await pause(1500);
    } else {
      await pause(200);
    }
  }
  throw new Error(`no home screen; its buttons now: ${latest()}`);
}

async function board(server) {
  return (await (await fetch(`${server.url}/v1/boards/lb_zentrak`)).json()).entries;
}

export async function onlineTests({check, expect, site, staticServer, serverBinary}) {
  if (!serverBinary || !fs.existsSync(serverBinary)) {
    console.log('skip  the online board: no zentrak-server given');
    return;
  }
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zentrak-online-'));
  const port = await freePort();
  let server = await startServer(serverBinary, site, dir, port);
  const gamePage = `${server.url}/index.html?nosw&trace&language=English`;
  try {
    let run = null;
    await check('a run played in the page served by zentrak-server reaches the global board', async (context) => {
      const game = await PhonePage.openPhone(context, gamePage, PHONE);
      await game.event('OnGameReady');
      await toHome(game);
      const best = await loseARun(game);
      // The board: signed in with the page's origin, the best run sent and verified, shown online
      // (the rename button is there only while the server answers).
      await game.tap('leaderboardButton');
      await game.until('the online leaderboard screen', () => game.button('renameButton'), 30);
      let entries = [];
      for (let waited = 0; entries.length === 0 && waited < 20000; waited += 250) {
        entries = await board(server);
        if (!entries.length) await pause(250);
      }
      expect(entries.length === 1, `the board lists ${entries.length} runs:\n${server.log()}`);
      expect(entries[0].score === best, `the board has ${entries[0].score}, the game's best is ${best}`);
      expect(!game.lines.some((l) => /is no zentrak-server/.test(l)), 'the page took its server for none');
      // The player is kept in the saved data, made for this server.
      const player = await game.read("FS.readFile('/save/online-player.txt', {encoding: 'utf8'})");
      expect(player.split('\n')[0] === server.url && player.split('\n')[1] === entries[0].player,
             `the saved player is not the board's: ${player.split('\n').slice(0, 2).join(' ')}`);
      run = entries[0].run;
    });

    await check("the run's /r/RUNID link opens the page on it, which plays it", async (context) => {
      expect(run, 'no run on the board');
      const page = await context.newPage();
      await page.setViewport(PHONE);
      const fetched = [];
      page.on('response', (r) => fetched.push([new URL(r.url()).pathname, r.status()]));
      await page.goto(`${server.url}/r/${run}`);
      expect(new URL(page.url()).hash === `#replay=/v1/runs/${run}`, `sent to ${page.url()}`);
      await page.waitForFunction(() => window.zentrakRuntimeReady, {timeout: 30000});
      expect(fetched.some(([p, s]) => p === `/v1/runs/${run}` && s === 200), 'the run was not fetched');
      // With the game's trace on, the same address plays the run with no finger on the screen.
      const game = await PhonePage.openPhone(context,
        `${server.url}/index.html?nosw&trace&language=English#replay=/v1/runs/${run}`, PHONE);
      await game.until('the ball in play', () => game.ball()?.state === 'play', 60);
      await game.event('OnGameOver');  // as the run was lost, with nobody touching
      const shown = await game.read("document.getElementById('message')?.textContent ?? ''");
      expect(shown === '', `a message on the page: ${shown}`);
      expect(!game.lines.some((l) => /cannot re-play/.test(l)), 'the replay was refused');
    });

    await check('a run made while the server is down waits in the saved data and is sent when it is back',
                async (context) => {
      const game = await PhonePage.openPhone(context, gamePage, PHONE);
      await game.event('OnGameReady');
      await toHome(game);
      await game.tap('leaderboardButton');  // signs in: the player is made now
      await game.until('the online leaderboard screen', () => game.button('renameButton'), 30);
      await game.tap('closeButton');
      await server.stop();
      await toHome(game);
      const best = await loseARun(game);
      await game.tap('leaderboardButton');
      await game.until("the device's board", () => game.button('closeButton') && !game.button('renameButton'), 20);
      const waiting = () => game.read(
        "FS.analyzePath('/save/leaderboard-outbox').exists ? FS.readdir('/save/leaderboard-outbox').filter((f) => f.endsWith('.replay')).length : 0");
      let kept = 0;
      for (let waited = 0; kept === 0 && waited < 10000; waited += 250) {
        kept = await waiting();
        if (!kept) await pause(250);
      }
      expect(kept === 1, `${kept} runs wait in the outbox`);
      for (let waited = 0; waited < 10000; waited += 100) {  // written through to IndexedDB
        if (await game.read('!Module.persisting && !Module.persistAgain')) break;
        await pause(100);
      }
      server = await startServer(serverBinary, site, dir, port);
      const reloaded = game.trace.length;
      await game.page.reload();
      await game.event('OnGameReady', reloaded);
      await toHome(game);
      expect(await waiting() === 1, 'the waiting run was not kept across the reload');
      await game.tap('leaderboardButton');
      await game.until('the online leaderboard screen', () => game.button('renameButton'), 30);
      let mine = null;
      for (let waited = 0; !mine && waited < 20000; waited += 250) {
        mine = (await board(server)).find((e) => e.run !== run);
        if (!mine) await pause(250);
      }
      expect(mine && mine.score === best, `the board has ${JSON.stringify(mine)}, the game's best is ${best}`);
      expect(await waiting() === 0, 'the sent run still waits in the outbox');
    });

    if (staticServer) {
      await check('served by a plain web host, the page keeps the device board with one log line', async (context) => {
        const game = await PhonePage.openPhone(context, `${staticServer.url}index.html?nosw&trace&language=English`, PHONE);
        await game.event('OnGameReady');
        await toHome(game);
        await game.tap('leaderboardButton');
        await game.until("the device's board", () => game.button('closeButton') && !game.button('renameButton'), 20);
        await pause(500);
        const said = game.lines.filter((l) => /is no zentrak-server/.test(l));
        expect(said.length === 1, `${said.length} log lines about the missing server`);
        const asked = staticServer.served.filter((s) => s.path.startsWith('/v1/')).map((s) => s.path);
        expect(asked.length === 1 && asked[0] === '/v1/health', `the page asked ${asked.join(', ')}`);
      });
    }
  } finally {
    await server.stop();
    fs.rmSync(dir, {recursive: true, force: true});
  }
}
