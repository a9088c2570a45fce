// The page on real phones: the notch and the home bar, and a phone held sideways.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { withGame, launch, shareOf } from './page.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// The start panel's sound switch: a translucent dark pill over the light sky.
const pill = (r, g) => r < 200 && g < 190;
const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('sudsy.prefs') ?? '{}').ints ?? {});

describe('a phone', () => {
  test('with a notch and a home bar the buttons move clear of them, where a tap still finds them', async () => {
    await withGame(browser, {}, async (game) => {
      // 47 CSS pixels of notch, 34 of home bar: 94 and 68 of the 1920 the picture is tall.
      await game.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
      await game.page.waitForTimeout(1000);
      const shown = await game.pixels();
      await game.screenshot('safe-area.png');
      const inNotch = shareOf(shown, [0.05, 0, 0.95, 94 / 1920], pill);
      const below = shareOf(shown, [0.05, 190 / 1920, 0.95, 260 / 1920], pill);
      assert.ok(inNotch < 0.005, `${(100 * inNotch).toFixed(1)}% of the notch's strip shows the switches`);
      assert.ok(below > 0.3, `${(100 * below).toFixed(1)}% of the strip below the notch shows them`);
      // The switch is where it is drawn: 47 + 37 CSS pixels down to its top edge, 55 tall.
      const sound = await game.onPage(300, 1920);
      await game.tap(sound.x, 47 + 37 + 27);
      await game.page.waitForFunction(() => JSON.parse(localStorage.getItem('sudsy.prefs') ?? '{}').ints?.Sound === 0,
        null, { timeout: 5000 });
      assert.equal(game.events('event', 'LevelStart').length, 0);
      assert.deepEqual(game.errors, []);
    });
  });

  test('held sideways it asks to be turned upright, and a run waits until then', async () => {
    await withGame(browser, {
      context: { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    }, async (game) => {
      const prompt = () => game.page.evaluate(() => {
        const turn = document.getElementById('turn');
        return getComputedStyle(turn).display === 'none' ? '' : turn.innerText.trim().split('\n')[0];
      });
      assert.equal(await prompt(), 'Turn your phone upright to play');
      await game.screenshot('sideways.png');
      await game.tap(422, 195);
      await game.page.waitForTimeout(500);
      assert.equal(game.events('event', 'LevelStart').length, 0, 'the prompt takes the touch');

      await game.page.setViewportSize({ width: 390, height: 844 });
      await game.page.waitForTimeout(500);
      assert.equal(await prompt(), '');
      const box = await game.page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().width);
      assert.equal(box, 390, 'upright, the game fills the screen');
      await game.touchStart(195, 600);
      await game.until(() => game.events('event', 'Sliced').length >= 3, 'a run cutting');

      // Turned sideways mid-run, the run pauses; upright again it waits for a tap.
      await game.page.setViewportSize({ width: 844, height: 390 });
      await game.until(() => game.events('pause', 'paused').length === 1, 'the pause');
      await game.touchEnd();
      await game.page.setViewportSize({ width: 390, height: 844 });
      await game.page.waitForTimeout(800);
      assert.equal(game.events('pause', 'resumed').length, 0);
      await game.tap(195, 600);
      await game.until(() => game.events('pause', 'resumed').length === 1, 'the run to go on');
      assert.equal((await stored(game.page)).LevelProgress ?? 1, 1);
      assert.deepEqual(game.errors, []);
    });
  });
});
