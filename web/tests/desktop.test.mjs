// The game in a desktop browser, played with the mouse alone: the run, and the end panels'
// buttons, which the mouse presses as a finger would.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { withGame, desktop, launch } from './page.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// Every pointer event the page's window sees, by kind of pointer.
const recordPointers = () => {
  window.pointerTypes = [];
  window.addEventListener('pointerdown', (event) => window.pointerTypes.push(event.pointerType), true);
};

describe('a desktop browser', () => {
  test('a mouse plays a level, presses NEXT, fails the next one and presses RETRY', async () => {
    await withGame(browser, { context: desktop, initScript: recordPointers }, async (game) => {
      const { mouse } = game.page;
      // The first level has no walls: hold the button down all the way to the finish.
      const middle = await game.onPage(540, 960);
      await mouse.move(middle.x, middle.y);
      await mouse.down();
      await game.until(() => game.events('event', 'LevelComplete').length === 1, 'the level to be completed', 90000);
      await mouse.up();
      await game.until(() => game.events('panel', 'win').length === 1, 'the win panel');
      await game.page.waitForTimeout(1500);  // the score card flies in first
      const next = await game.onPage(540, 400);  // the win panel's NEXT button, as authored
      await mouse.click(next.x, next.y, { delay: 80 });
      await game.until(() => game.events('scene', 'level_02').length === 1, 'the second level');

      // The second level has walls: held down, the knife meets the first one.
      await mouse.move(middle.x, middle.y);
      await mouse.down();
      await game.until(() => game.events('event', 'LevelFail').length === 1, 'the run to fail', 60000);
      await mouse.up();
      await game.until(() => game.events('panel', 'fail').length === 1, 'the fail panel');
      await game.page.waitForTimeout(1500);  // it pops in after the wall's stop and shake
      const retry = await game.onPage(540, 460);  // the fail panel's RETRY button
      await mouse.click(retry.x, retry.y, { delay: 80 });
      await game.until(() => game.events('scene', 'level_02').length === 2, 'the second level again');

      assert.deepEqual(game.events('scene').map((s) => s.name), ['start', 'level_01', 'level_02', 'level_02']);
      const pointers = await game.page.evaluate(() => window.pointerTypes);
      assert.deepEqual([...new Set(pointers)], ['mouse'], 'only the mouse drove the game');
      assert.deepEqual(game.errors, []);
    });
  });
});
