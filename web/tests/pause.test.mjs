// The page sent to the background mid-run: the game stops, and waits for a tap on return.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { withGame, launch, shareOf } from './page.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// Hides or shows the page as a phone's home button or a tab switch would.
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

const white = (r, g, b) => r > 235 && g > 235 && b > 235;
const brightness = ({ data }) => {
  let sum = 0;
  for (let i = 0; i < data.length; i += 4) sum += data[i] + data[i + 1] + data[i + 2];
  return sum / (data.length / 4) / 3;
};

describe('pause', () => {
  test('hidden mid-run the game stops; back, a tap goes on without lowering the knife', async () => {
    await withGame(browser, {}, async (game) => {
      await game.touchStart(270, 480);
      await game.until(() => game.events('event', 'Sliced').length >= 5, 'five pieces cut');
      const running = await game.pixels();

      await setHidden(game.page, true);
      await game.until(() => game.events('pause', 'paused').length === 1, 'the pause');
      const pausedAt = game.trace.at(-1).t;
      await game.page.waitForTimeout(1500);
      await setHidden(game.page, false);
      await game.page.waitForTimeout(1000);
      // The finger held since before the pause lifts now: that release reaches the game.
      await game.touchEnd();
      await game.page.waitForTimeout(500);
      const cut = game.events('event', 'Sliced').length;
      assert.equal(game.events('pause', 'resumed').length, 0, 'still waiting for a tap');
      assert.ok(game.trace.every((line) => line.t <= pausedAt + 0.05), 'no game time passed while paused');

      const prompt = await game.pixels();
      await game.screenshot('pause.png');
      // "PAUSED" in white letters across the middle, over a dimmed picture.
      const title = shareOf(prompt, [0.15, 0.39, 0.85, 0.49], white);
      assert.ok(title > 0.04, `${(100 * title).toFixed(1)}% of the title band is white`);
      assert.ok(brightness(prompt) < 0.75 * brightness(running), 'the picture is dimmed');

      await game.tap(270, 700);
      await game.until(() => game.events('pause', 'resumed').length === 1, 'the run to go on');
      await game.page.waitForTimeout(1500);
      assert.equal(game.events('event', 'Sliced').length, cut, 'the tap did not lower the knife');
      assert.equal(game.events('event', 'LevelStart').length, 1);
      await game.touchStart(270, 480);
      await game.until(() => game.events('event', 'Sliced').length > cut + 10, 'a press to cut again');
      // Cutting again is the proof that the run goes on; its game time carries on from the pause (a
      // slow, software-rendered page may take few game seconds to get there).
      assert.ok(game.events('event', 'Sliced').at(-1).t > pausedAt, 'game time runs again');
      await game.touchEnd();
      assert.deepEqual(game.errors, []);
    });
  });
});
