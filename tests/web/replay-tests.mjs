// A run shared as a link (#replay= and the replay file in base64url): the page plays it with no
// finger on the screen, and refuses, on the page, a replay of other game content and bytes that
// are not a replay. The replay is recorded by the desktop build of the same source. Input only
// through the DevTools protocol; the page is read without user gestures.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {PhonePage, PHONE} from './phone.mjs';

const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const base64url = (bytes) => Buffer.from(bytes).toString('base64url');

// One run of the autopilot, recorded by `zentrak --record-runs`.
function recordedRun(zentrak) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zentrak-shared-run-'));
  try {
    execFileSync(zentrak, ['--record-runs', dir, '--runs', '1'], {stdio: ['ignore', 'ignore', 'inherit']});
    const file = fs.readdirSync(dir).find((f) => f.endsWith('.ztr'));
    if (!file) throw new Error(`zentrak --record-runs wrote no replay into ${dir}`);
    return fs.readFileSync(path.join(dir, file));
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

export async function replayTests({check, expect, server, zentrak}) {
  if (!zentrak) {
    console.log('skip  shared replay links: no desktop zentrak given to record a run');
    return;
  }
  const run = recordedRun(zentrak);
  const link = (bytes) => `${server.url}index.html?nosw&trace&language=English#replay=${base64url(bytes)}`;
  const message = (game) => game.read("document.getElementById('message')?.textContent ?? ''");

  await check('a shared replay link plays the run with no finger on the screen', async (context) => {
    const game = await PhonePage.openPhone(context, link(run), PHONE);
    await game.until('the ball in play', () => game.ball()?.state === 'play', 60);
    const y0 = game.ball().y;
    await game.until('the ball climbing', () => game.ball().y > y0 + 3, 30);
    expect(await message(game) === '', `a message on the page: ${await message(game)}`);
    expect(!game.lines.some((l) => /cannot re-play/.test(l)), 'the replay was refused');
  });

  // Header bytes 8..15 hold the content hash the run was played on (docs/replay-format.md).
  const otherContent = Buffer.from(run);
  otherContent[8] ^= 0x5a;
  const cases = [
    ['a replay of other game content', otherContent, /recorded with other game content/],
    ['bytes that are not a replay', Buffer.from('a shopping list, not a run'), /^cannot re-play /],
    ['a link that is not base64url', null, /not in base64url/],
  ];
  for (const [what, bytes, expected] of cases) {
    await check(`the page refuses ${what}`, async (context) => {
      const url = bytes ? link(bytes) : `${server.url}index.html?nosw&trace#replay=not*base64`;
      const game = await PhonePage.openPhone(context, url, PHONE);
      let shown = '';
      for (let waited = 0; !shown && waited < 60000; waited += 250) {
        await pause(250);
        shown = await message(game);
      }
      expect(expected.test(shown), `the page says "${shown}"`);
      await pause(1000);
      expect(!game.ball(), 'a game was started anyway');
    });
  }
}
