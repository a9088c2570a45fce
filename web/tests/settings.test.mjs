// The start panel's sound and vibration switches on a phone: one tap each, kept across a
// reload, and honoured: muted, the page's sound output stays silent; off, nothing vibrates.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { withGame, launch } from './page.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// Listens to everything the page plays (an analyser between each audio context and its
// speakers) and counts the vibrations it asks for.
const listen = () => {
  window.loudest = 0;
  window.vibrations = 0;
  const connect = AudioNode.prototype.connect;
  const taps = new Map();
  AudioNode.prototype.connect = function (target, ...rest) {
    if (!(target instanceof AudioDestinationNode)) return connect.call(this, target, ...rest);
    let tap = taps.get(target.context);
    if (!tap) {
      tap = target.context.createAnalyser();
      tap.fftSize = 2048;
      connect.call(tap, target);
      taps.set(target.context, tap);
      const samples = new Float32Array(tap.fftSize);
      setInterval(() => {
        tap.getFloatTimeDomainData(samples);
        for (const s of samples) window.loudest = Math.max(window.loudest, Math.abs(s));
      }, 20);
    }
    return connect.call(this, tap, ...rest);
  };
  navigator.vibrate = () => { window.vibrations += 1; return true; };
};

const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('sudsy.prefs') ?? '{}').ints ?? {});

// Cuts for a while and says what the page played and asked to feel meanwhile.
async function cutAndListen(game) {
  await game.page.evaluate(() => { window.loudest = 0; window.vibrations = 0; });
  const middle = await game.onPage(540, 700);
  await game.touchStart(middle.x, middle.y);
  await game.until(() => game.events('event', 'Sliced').length >= 40, 'forty pieces cut');
  await game.page.waitForTimeout(500);
  await game.touchEnd();
  return game.page.evaluate(() => ({ loudest: window.loudest, vibrations: window.vibrations }));
}

describe('settings', () => {
  test('with both on, cutting is heard and felt', async () => {
    await withGame(browser, { initScript: listen }, async (game) => {
      const { loudest, vibrations } = await cutAndListen(game);
      assert.ok(loudest > 0.01, `the loudest sample was ${loudest}`);
      assert.ok(vibrations > 0, 'the phone vibrated');
    });
  });

  test('one tap each turns sound and vibration off without starting the run, and it lasts', async () => {
    await withGame(browser, { initScript: listen }, async (game) => {
      for (const [x, key] of [[300, 'Sound'], [780, 'Vibration']]) {
        const toggle = await game.onPage(x, 1790);
        await game.tap(toggle.x, toggle.y);
        await game.page.waitForFunction((k) => JSON.parse(localStorage.getItem('sudsy.prefs') ?? '{}').ints?.[k] === 0,
          key, { timeout: 5000 });
      }
      assert.equal(game.events('event', 'LevelStart').length, 0, 'the taps did not start the run');
      assert.equal(game.events('panel').at(-1)?.name ?? 'start', 'start');
      const before = await game.pixels();

      await game.reload();
      assert.deepEqual(await stored(game.page).then((p) => [p.Sound, p.Vibration]), [0, 0]);
      // The labels say so: the start screen now differs where they stand.
      const after = await game.pixels();
      assert.ok(sameLook(before, after), 'the reloaded start panel shows the settings as they were left');
      const { loudest, vibrations } = await cutAndListen(game);
      assert.equal(loudest, 0, 'muted, the page plays nothing at all');
      assert.equal(vibrations, 0, 'vibration off, nothing is felt');
      assert.deepEqual(game.errors, []);
    });
  });
});

// The top strip with the two switches looks the same in both pictures (a few pixels may differ).
function sameLook(a, b) {
  let differ = 0;
  const rows = Math.floor(a.height * 0.08);
  for (let i = 0; i < a.width * rows * 4; i += 4)
    if (Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) > 40) ++differ;
  return differ < a.width * rows * 0.01;
}
