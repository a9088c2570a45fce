// The game's page in Debian's chromium, held like a phone: what the browser tests share.
//
// SUDSY_WEB_URL names the served page (scripts/web test serves build-web/site and sets it).
// Touches go through the DevTools protocol, so a finger can stay down for as long as a test
// holds it; the page sees real touch events, never mouse ones.
import { chromium } from 'playwright-core';
import { mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const url = process.env.SUDSY_WEB_URL ?? 'http://127.0.0.1:8080/';
/** Where screenshots go: build-web/test-output. */
export const outputDir = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'build-web', 'test-output');

// A portrait phone whose drawing buffer is the 1080 x 1920 screen the UI is authored for, so
// authored positions are screen positions: 540 x 960 CSS pixels at two device pixels each.
export const phone = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

export async function launch() {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    // WebGL 2 without a GPU: ANGLE on SwiftShader. Sound may start without a gesture here, but
    // the page unlocks it on the first touch all the same.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
}

/** One open page: its trace (game events from the console), its log lines and its touches. */
export class GamePage {
  static async open(browser, { context: options = {}, initScript } = {}) {
    const context = await browser.newContext({ ...phone, ...options });
    if (initScript) await context.addInitScript(initScript);
    const page = await context.newPage();
    const game = new GamePage(context, page, await context.newCDPSession(page));
    await game.load(() => page.goto(url));
    return game;
  }

  constructor(context, page, cdp) {
    this.context = context;
    this.page = page;
    this.cdp = cdp;
    this.trace = [];      // parsed trace lines since the last load
    this.logs = [];       // every other console line: { type, text }
    this.errors = [];     // uncaught page errors
    page.on('console', (message) => {
      const text = message.text();
      if (text.startsWith('{')) {
        try {
          this.trace.push(JSON.parse(text));
          return;
        } catch {
          // not a trace line after all
        }
      }
      this.logs.push({ type: message.type(), text });
    });
    page.on('pageerror', (error) => this.errors.push(String(error)));
  }

  /** Runs `navigate` (a goto or a reload) and waits until a touch would start the run. */
  async load(navigate) {
    this.trace = [];
    await navigate();
    await this.page.waitForFunction(() => ['ready', 'error'].includes(document.body.dataset.state), null,
      { timeout: 30000 });
    const state = await this.page.evaluate(() => document.body.dataset.state);
    if (state !== 'ready') throw new Error(`the page did not start: ${await this.page.textContent('#message')}`);
  }

  reload() {
    return this.load(() => this.page.reload());
  }

  /** Trace lines of `kind` (and `name`, when given). */
  events(kind, name) {
    return this.trace.filter((line) => line.kind === kind && (name === undefined || line.name === name));
  }

  /** Waits until `test(trace)` holds. */
  async until(test, what, timeout = 30000) {
    const end = Date.now() + timeout;
    while (!test(this.trace)) {
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}; trace: ${JSON.stringify(this.trace.slice(-5))}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  /** Puts a finger down at (x, y), CSS pixels in the page. */
  touchStart(x, y) {
    return this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  }

  touchMove(x, y) {
    return this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y, id: 1 }] });
  }

  touchEnd() {
    return this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async tap(x, y) {
    await this.touchStart(x, y);
    // Let a frame see the finger down, as a real tap lasts longer than one frame.
    await this.page.waitForTimeout(80);
    await this.touchEnd();
  }

  async screenshot(name) {
    mkdirSync(outputDir, { recursive: true });
    const path = join(outputDir, name);
    await this.page.screenshot({ path });
    return path;
  }

  close() {
    return this.context.close();
  }
}
