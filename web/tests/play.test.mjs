// The game played in a phone-sized browser with a finger: start, hold to cut, finish a level,
// and come back to the next one after a reload.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { GamePage, distinctColours, launch, shareOf } from './page.mjs';

// CSS pixels of a 1080 x 1920 layout point (pixels from the bottom-left) on the 540 x 960 page.
const onPage = (x, y) => ({ x: x / 2, y: (1920 - y) / 2 });
const centre = onPage(540, 960);
const nextButton = onPage(540, 400);  // the win panel's NEXT button, as authored

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// Every pointer event the page's window sees, by kind of pointer, and every audio context made.
const recordPointers = () => {
  window.pointerTypes = [];
  window.addEventListener('pointerdown', (event) => window.pointerTypes.push(event.pointerType), true);
  window.audioContexts = [];
  const Base = window.AudioContext;
  window.AudioContext = class extends Base {
    constructor(...args) { super(...args); window.audioContexts.push(this); }
  };
};

describe('the page on a phone', () => {
  test('fills the portrait screen and keeps the browser from scrolling or zooming', async () => {
    const game = await GamePage.open(browser);
    const layout = await game.page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return {
        box: [box.width, box.height], buffer: [canvas.width, canvas.height],
        touchAction: getComputedStyle(canvas).touchAction,
        manifest: document.querySelector('link[rel=manifest]')?.href,
      };
    });
    assert.deepEqual(layout.box, [540, 960]);
    assert.deepEqual(layout.buffer, [1080, 1920]);
    assert.equal(layout.touchAction, 'none');

    // A drag and a pinch-like double tap leave the page where it was.
    await game.touchStart(270, 800);
    await game.touchMove(270, 100);
    await game.touchEnd();
    await game.tap(100, 100);
    await game.tap(100, 100);
    const view = await game.page.evaluate(() => [window.scrollY, window.visualViewport.scale]);
    assert.deepEqual(view, [0, 1]);

    const manifest = await (await fetch(layout.manifest)).json();
    assert.equal(manifest.orientation, 'portrait');
    for (const icon of manifest.icons) {
      const response = await fetch(new URL(icon.src, layout.manifest));
      assert.equal(response.headers.get('content-type'), 'image/png', icon.src);
      const bytes = new Uint8Array(await response.arrayBuffer());
      const [width, height] = [new DataView(bytes.buffer).getUint32(16), new DataView(bytes.buffer).getUint32(20)];
      assert.equal(`${width}x${height}`, icon.sizes, icon.src);
    }
    assert.deepEqual(game.errors, []);
    await game.close();
  });

  test('a touch starts the run, holding cuts soap, lifting raises the knife', async () => {
    const game = await GamePage.open(browser, { initScript: recordPointers });
    assert.deepEqual(game.events('scene').map((s) => [s.name, s.buildIndex]), [['start', 0], ['level_01', 1]]);

    await game.touchStart(centre.x, centre.y);
    await game.until((trace) => trace.some((l) => l.kind === 'event' && l.name === 'LevelStart'), 'the run to start');
    await game.until(() => game.events('event', 'Sliced').length >= 10, 'ten pieces cut');
    await game.touchEnd();
    // The knife takes a moment to rise; after that the blocks it passes (one every 6 units, at
    // 7 units a second) stay whole.
    await game.page.waitForTimeout(1000);
    const cut = game.events('event', 'Sliced').length;
    await game.page.waitForTimeout(1500);
    assert.equal(game.events('event', 'Sliced').length, cut, 'nothing is cut with the knife up');
    assert.equal(game.events('panel', 'inGame').at(-1), game.events('panel').at(-1), 'the in-game panel shows');

    const pointers = await game.page.evaluate(() => window.pointerTypes);
    assert.ok(pointers.length >= 1);
    assert.deepEqual([...new Set(pointers)], ['touch'], 'only touches drove the run');
    const audio = await game.page.evaluate(() => window.audioContexts.map((context) => context.state));
    assert.ok(audio.length >= 1, 'the game opened its sound output');
    assert.deepEqual([...new Set(audio)], ['running'], 'the sound plays after the first touch');
    // Sent to the background the page keeps quiet, and plays on when it shows again.
    const states = [];
    for (const hidden of [true, false]) {
      await game.page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await game.page.waitForTimeout(300);
      states.push(await game.page.evaluate(() => window.audioContexts.map((context) => context.state).join()));
    }
    assert.deepEqual(states, ['suspended', 'running'], 'hidden, then shown again');
    await game.screenshot('play.png');
    assert.deepEqual(game.errors, []);
    assert.deepEqual(game.logs.filter((l) => l.type === 'error'), []);
    await game.close();
  });

  test('the canvas shows the game: the start panel over the track, then the run', async () => {
    const game = await GamePage.open(browser);
    const start = await game.pixels();
    assert.deepEqual([start.width, start.height], [1080, 1920]);
    assert.ok(distinctColours(start) > 100, `${distinctColours(start)} colours on the start screen`);
    // The "HOLD TO CUT" pill across the lower half: white letters on a dark pill, where the
    // scene alone shows only the track's lavender.
    const white = shareOf(start, [0.2, 0.62, 0.8, 0.71], (r, g, b) => r > 235 && g > 235 && b > 235);
    assert.ok(white > 0.02, `${(100 * white).toFixed(1)}% of the start button is white`);

    await game.touchStart(centre.x, centre.y);
    await game.until(() => game.events('event', 'Sliced').length >= 3, 'three pieces cut');
    const run = await game.pixels();
    await game.touchEnd();
    await game.screenshot('run.png');
    assert.ok(distinctColours(run) > 100, `${distinctColours(run)} colours in the run`);
    // Not the flat colour the page clears to (#f3dce8) over most of the picture.
    const background = shareOf(run, [0, 0, 1, 1], (r, g, b) =>
      Math.abs(r - 0xf3) < 4 && Math.abs(g - 0xdc) < 4 && Math.abs(b - 0xe8) < 4);
    assert.ok(background < 0.5, `${(100 * background).toFixed(0)}% of the picture is the clear colour`);
    assert.deepEqual(game.errors, []);
    assert.deepEqual(game.logs.filter((l) => ['error', 'warning'].includes(l.type)), []);
    await game.close();
  });

  test('the next level is remembered across a reload', async () => {
    const game = await GamePage.open(browser);
    // The first level has no walls: hold all the way to the finish.
    await game.touchStart(centre.x, centre.y);
    await game.until(() => game.events('event', 'LevelComplete').length === 1, 'the level to be completed', 90000);
    await game.touchEnd();
    await game.until(() => game.events('panel', 'win').length === 1, 'the win panel');
    assert.ok(game.events('event', 'Sliced').length > 100, `${game.events('event', 'Sliced').length} pieces cut`);
    // The score card flies in before the button is there to be pressed.
    await game.page.waitForTimeout(1500);
    await game.screenshot('win.png');
    await game.tap(nextButton.x, nextButton.y);
    await game.until(() => game.events('scene', 'level_02').length === 1, 'the second level');

    await game.reload();
    await game.page.waitForTimeout(200);
    assert.deepEqual(game.events('scene').map((s) => [s.name, s.buildIndex]), [['start', 0], ['level_02', 2]]);
    assert.deepEqual(game.errors, []);
    await game.close();
  });

  test('a desktop browser shows a portrait column and plays with the mouse', async () => {
    const game = await GamePage.open(browser, {
      context: { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
    });
    const box = await game.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return [r.left, r.width, r.height];
    });
    assert.deepEqual(box, [(1280 - 450) / 2, 450, 800]);
    await game.page.mouse.move(640, 400);
    await game.page.mouse.down();
    await game.until(() => game.events('event', 'Sliced').length >= 5, 'five pieces cut');
    await game.page.mouse.up();
    assert.deepEqual(game.errors, []);
    await game.close();
  });

  // A private window may refuse the storage outright: the settings then last for the visit.
  test('the game plays when the browser refuses its storage', async () => {
    const game = await GamePage.open(browser, {
      initScript: () => {
        Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('denied', 'SecurityError'); } });
      },
    });
    await game.touchStart(centre.x, centre.y);
    await game.until(() => game.events('event', 'Sliced').length >= 1, 'a piece cut');
    await game.touchEnd();
    assert.deepEqual(game.errors, []);
    assert.deepEqual(game.logs.filter((l) => l.type === 'error'), []);
    await game.close();
  });
});
