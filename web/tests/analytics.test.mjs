// The publisher's analytics: when the page's config names a collector, the game-started and
// game-finished reports (with the score) reach it, batched; offline they are dropped; with none
// named, nothing is sent at all.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { launch, serve, siteDir, withGame } from './page.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// A collector on 127.0.0.1: every batch it is sent, parsed, and the headers it came with.
function collector() {
  const batches = [];
  const server = createServer((request, response) => {
    const headers = { 'access-control-allow-origin': '*', 'access-control-allow-headers': 'content-type' };
    if (request.method !== 'POST') return response.writeHead(204, headers).end();
    let body = '';
    request.on('data', (chunk) => { body += chunk; });
    request.on('end', () => {
      batches.push(JSON.parse(body));
      response.writeHead(204, headers).end();
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({ endpoint: `http://127.0.0.1:${server.address().port}/reports`, batches,
      reports: () => batches.flatMap((batch) => batch.reports), close: () => server.close() })));
}

// The site as a publisher would serve it, with `endpoint` named in the page's config.
const publishing = (endpoint) => serve(siteDir, (path, page) =>
  page.replace('{"analyticsEndpoint": ""}', JSON.stringify({ analyticsEndpoint: endpoint })));

const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

async function waitFor(test, what, timeout = 30000) {
  const end = Date.now() + timeout;
  while (!test()) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

describe('analytics', () => {
  test('named in the config, both reports reach the collector with the score; offline they are dropped', async () => {
    const sink = await collector();
    const site = await publishing(sink.endpoint);
    try {
      await withGame(browser, { at: site.url }, async (game) => {
        const middle = await game.onPage(540, 700);
        await game.touchStart(middle.x, middle.y);
        await game.until(() => game.events('event', 'LevelComplete').length === 1, 'the level to be completed', 120000);
        await game.touchEnd();
        const score = game.events('analytics', 'game_finished')[0].score;
        assert.ok(score > 100, `${score} points`);
        await waitFor(() => sink.reports().length >= 2, 'both reports at the collector');
        assert.deepEqual(sink.reports(), [{ event: 'game_started' }, { event: 'game_finished', score }]);

        // The next level, started with no network: its report is dropped, not kept for later.
        await game.until(() => game.events('panel', 'win').length === 1, 'the win panel');
        await game.page.waitForTimeout(1500);
        const next = await game.onPage(540, 400);
        await game.tap(next.x, next.y);
        await game.until(() => game.events('scene', 'level_02').length === 1, 'the second level');
        await game.context.setOffline(true);
        await game.tap(middle.x, middle.y);
        await game.until(() => game.events('analytics', 'game_started').length === 2, 'the second start');
        await game.page.waitForTimeout(6000);  // the batch falls due while offline
        await game.context.setOffline(false);
        await setHidden(game.page, true);  // a page going away sends what waits
        await game.page.waitForTimeout(2000);
        assert.equal(sink.reports().length, 2, 'the offline report was dropped');
        assert.deepEqual(game.errors, []);
        assert.deepEqual(game.logs.filter((l) => l.type === 'error'), []);
      });
    } finally {
      sink.close();
      site.close();
    }
  });

  test('with no collector named, nothing is sent', async () => {
    const init = () => {
      window.beacons = 0;
      navigator.sendBeacon = () => { window.beacons += 1; return true; };
    };
    await withGame(browser, { initScript: init }, async (game) => {
      await game.tap(270, 600);
      await game.until(() => game.events('analytics', 'game_started').length === 1, 'the run to start');
      await game.page.waitForTimeout(6000);
      await setHidden(game.page, true);
      await game.page.waitForTimeout(500);
      assert.equal(await game.page.evaluate(() => window.beacons), 0);
    });
  });
});
