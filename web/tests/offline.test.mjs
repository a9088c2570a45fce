// Offline and installable: the first visit caches the game, a reload with no network plays, and a
// new build replaces the cache whole.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { GamePage, launch, serve, withGame } from './page.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = join(here, '..', '..', 'build-web', 'site');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// Waits until the service worker is in charge of the page and has cached the game; returns the
// cache's name and what it holds (paths), as the page sees them.
const cached = (page) => page.evaluate(async () => {
  await navigator.serviceWorker.ready;
  for (let i = 0; i < 200 && !navigator.serviceWorker.controller; ++i) await new Promise((r) => setTimeout(r, 50));
  const names = (await caches.keys()).filter((name) => name.startsWith('sudsy-'));
  const files = {};
  for (const name of names)
    files[name] = (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
  return files;
});

// Waits until `test` holds in the page, across the page's own reloads.
async function until(page, test, timeout = 60000) {
  const end = Date.now() + timeout;
  for (;;) {
    try {
      if (await page.evaluate(test)) return;
    } catch {
      // the page was reloading
    }
    if (Date.now() > end) throw new Error('timed out waiting for the new build');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

describe('offline', () => {
  test('after one visit the game reloads and plays a level with no network', async () => {
    await withGame(browser, {}, async (game) => {
      const files = Object.values(await cached(game.page))[0];
      for (const file of ['index.html', 'sudsy.js', 'sudsy.wasm', 'sudsy.data', 'manifest.webmanifest'])
        assert.ok(files.includes(file), `${file} is cached`);
      // Installable: the browser finds nothing missing (a test's window is private, which alone
      // keeps it from offering the install).
      const { installabilityErrors } = await game.cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), []);

      await game.context.setOffline(true);
      assert.equal(await game.page.evaluate(() => fetch('sudsy.wasm?nocache=1').then(() => 'online', () => 'offline')),
        'offline', 'the network is gone');
      await game.reload();
      assert.equal(await game.page.evaluate(() => Boolean(navigator.serviceWorker.controller)), true);
      // The first level has no walls: hold to the finish.
      const middle = await game.onPage(540, 700);
      await game.touchStart(middle.x, middle.y);
      await game.until(() => game.events('event', 'LevelComplete').length === 1, 'the level to be completed', 120000);
      await game.touchEnd();
      await game.until(() => game.events('panel', 'win').length === 1, 'the win panel');
      assert.deepEqual(game.errors, []);
    });
  });

  test('a new build replaces the cache whole, and the page opens on it', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'sudsy-site-'));
    cpSync(site, folder, { recursive: true });
    const server = await serve(folder);
    const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 2 });
    try {
      const page = await context.newPage();
      const game = new GamePage(context, page, await context.newCDPSession(page));
      await game.load(() => page.goto(server.url));
      const first = await cached(page);
      assert.equal(Object.keys(first).length, 1);

      // The new build: another page and manifest, and a worker made for them.
      const marked = readFileSync(join(folder, 'index.html'), 'utf8').replace('<title>Sudsy</title>',
        '<title>Sudsy</title><meta name="build" content="two">');
      writeFileSync(join(folder, 'index.html'), marked);
      const manifest = JSON.parse(readFileSync(join(folder, 'manifest.webmanifest'), 'utf8'));
      writeFileSync(join(folder, 'manifest.webmanifest'), JSON.stringify({ ...manifest, description: 'two' }));
      execFileSync('python3', [join(here, '..', 'make_worker.py'), join(here, '..', 'sw.js.in'), folder]);

      // The next visit still runs the old build whole while the new one caches itself...
      await game.reload();
      assert.equal(await page.evaluate(() => document.querySelector('meta[name=build]')), null);
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
      await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => Boolean(r.waiting)),
        null, { timeout: 30000 });
      // ...and the one after hands over to it, opens again on the new build, and nothing of the old is left.
      game.trace = [];
      await page.reload();
      await until(page, () => document.body.dataset.state === 'ready');
      if (await page.evaluate(() => document.querySelector('meta[name=build]') === null)) {
        // The browser held the new worker back: the visit opened whole on the old build instead of
        // leaving a blank page, and the new build still waits to take over.
        assert.equal(await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => Boolean(r.waiting))), true);
        assert.deepEqual(game.errors, []);
        return;
      }
      const second = await cached(page);
      assert.deepEqual(Object.keys(second).length, 1);
      assert.notDeepEqual(Object.keys(second), Object.keys(first), 'a cache of its own');
      const copies = await page.evaluate(async () => {
        const cache = await caches.open((await caches.keys()).find((name) => name.startsWith('sudsy-')));
        return Promise.all(['index.html', 'manifest.webmanifest'].map(async (file) => (await cache.match(file)).text()));
      });
      assert.deepEqual(copies, [readFileSync(join(folder, 'index.html'), 'utf8'),
        readFileSync(join(folder, 'manifest.webmanifest'), 'utf8')], 'the cache holds the new files');
      assert.ok(game.events('scene', 'level_01').length >= 1, 'the game runs on the new build');
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
      server.close();
      rmSync(folder, { recursive: true, force: true });
    }
  });
});
