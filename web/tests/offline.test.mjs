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

  test('a new build replaces the cache whole, and the next visit opens on it', async () => {
    await withNewBuildWaiting(async ({ page, game, folder, first }) => {
      // What the visit asks for, in order, as the page's own requests or its navigations.
      const asked = [];
      page.on('request', (request) => asked.push(request.isNavigationRequest() ? 'page' : new URL(request.url()).pathname));
      game.trace = [];
      await page.reload();
      await until(page, () => document.body.dataset.state === 'ready');
      // The visit asked nothing of the old build's worker but the page itself (anything more would
      // start that worker again and hold the new one back), then opened again on the new build.
      assert.deepEqual(asked.slice(0, 2), ['page', 'page']);
      await expectNewBuild(page, folder, first);
      assert.ok(game.events('scene', 'level_01').length >= 1, 'the game runs on the new build');
      assert.deepEqual(game.errors, []);
    });
  });

  test('while the old build\'s worker is kept busy, a visit opens whole on the old build and the new one takes over when it is free', async () => {
    await withNewBuildWaiting(async ({ context, page, game, folder, first, release }) => {
      // The page keeps a request open through the old build's worker from its very start.
      await context.addInitScript(() => { fetch('held').catch(() => {}); });
      await game.reload();
      assert.equal(await page.evaluate(() => document.querySelector('meta[name=build]')), null, 'the old build');
      assert.equal(await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => Boolean(r.waiting))), true,
        'the new build still waits');
      await page.evaluate(() => { window.sameVisit = true; });

      release();
      await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => !r.waiting && r.active?.state === 'activated'),
        null, { timeout: 30000 });
      // The game on screen is not reloaded under the player...
      assert.deepEqual(await page.evaluate(() => [window.sameVisit, document.body.dataset.state]), [true, 'ready']);
      assert.equal(await page.evaluate(() => document.querySelector('meta[name=build]')), null);
      assert.deepEqual(game.errors, []);
      // ...and the next visit opens on the new build.
      await game.reload();
      await expectNewBuild(page, folder, first);
      assert.deepEqual(game.errors, []);
    });
  });
});

// A site of its own in a fresh window, visited once (its worker in charge), then rebuilt as a
// new build (another page and manifest, and a worker made for them) that was found on the next
// visit and now waits; runs `body` with { context, page, game, folder, first } and `release()`,
// which lets the request for `held` (kept unanswered until then) through.
async function withNewBuildWaiting(body) {
  const folder = mkdtempSync(join(tmpdir(), 'sudsy-site-'));
  cpSync(site, folder, { recursive: true });
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  const server = await serve(folder, undefined, (path) => (path === '/held' ? released : undefined));
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 2 });
  try {
    const page = await context.newPage();
    const game = new GamePage(context, page, await context.newCDPSession(page));
    await game.load(() => page.goto(server.url));
    const first = await cached(page);
    assert.equal(Object.keys(first).length, 1);

    const marked = readFileSync(join(folder, 'index.html'), 'utf8').replace('<title>Sudsy</title>',
      '<title>Sudsy</title><meta name="build" content="two">');
    writeFileSync(join(folder, 'index.html'), marked);
    const manifest = JSON.parse(readFileSync(join(folder, 'manifest.webmanifest'), 'utf8'));
    writeFileSync(join(folder, 'manifest.webmanifest'), JSON.stringify({ ...manifest, description: 'two' }));
    execFileSync('python3', [join(here, '..', 'make_worker.py'), join(here, '..', 'sw.js.in'), folder]);

    // The next visit still runs the old build whole while the new one caches itself.
    await game.reload();
    assert.equal(await page.evaluate(() => document.querySelector('meta[name=build]')), null);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => Boolean(r.waiting)),
      null, { timeout: 30000 });
    await body({ context, page, game, folder, first, release });
  } finally {
    release();
    await context.close();
    server.close();
    rmSync(folder, { recursive: true, force: true });
  }
}

// The page runs the new build, from a cache of its own that holds the new files, and nothing of
// the old build (`first`, as `cached` gave it) is left.
async function expectNewBuild(page, folder, first) {
  assert.equal(await page.evaluate(() => Boolean(document.querySelector('meta[name=build]'))), true, 'the new build');
  const second = await cached(page);
  assert.equal(Object.keys(second).length, 1);
  assert.notDeepEqual(Object.keys(second), Object.keys(first), 'a cache of its own');
  const copies = await page.evaluate(async () => {
    const cache = await caches.open((await caches.keys()).find((name) => name.startsWith('sudsy-')));
    return Promise.all(['index.html', 'manifest.webmanifest'].map(async (file) => (await cache.match(file)).text()));
  });
  assert.deepEqual(copies, [readFileSync(join(folder, 'index.html'), 'utf8'),
    readFileSync(join(folder, 'manifest.webmanifest'), 'utf8')], 'the cache holds the new files');
}
