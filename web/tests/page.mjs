// The game's page in Debian's chromium, held like a phone: what the browser tests share.
//
// SUDSY_WEB_URL names the served page (scripts/web test serves build-web/site and sets it).
// Touches go through the DevTools protocol, so a finger can stay down for as long as a test
// holds it; the page sees real touch events, never mouse ones.
import { chromium } from 'playwright-core';
import { mkdirSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { inflateSync } from 'node:zlib';
import { dirname, extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const url = process.env.SUDSY_WEB_URL ?? 'http://127.0.0.1:8080/';
/** Where screenshots go: build-web/test-output. */
export const outputDir = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'build-web', 'test-output');

// A portrait phone whose drawing buffer is the 1080 x 1920 screen the UI is authored for, so
// authored positions are screen positions: 540 x 960 CSS pixels at two device pixels each.
export const phone = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
/** A desktop browser's window: a mouse and no touch screen. */
export const desktop = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false };

export async function launch() {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    // WebGL 2 without a GPU: ANGLE on SwiftShader. Sound may start without a gesture here, but
    // the page unlocks it on the first touch all the same.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
}

/** One open page: its trace (game events from the console), its log lines and its touches. */
/** The browser's screenshots: 8-bit RGB or RGBA, not interlaced. Returns RGBA rows from the top. */
export function decodePng(png) {
  let width = 0;
  let height = 0;
  let channels = 0;
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      [width, height] = [body.readUInt32BE(0), body.readUInt32BE(4)];
      if (body[8] !== 8 || ![2, 6].includes(body[9]) || body[12] !== 0) throw new Error('an unexpected PNG layout');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      chunks.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  // Each row is filtered against the one above (already decoded) and the pixel to its left.
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = y * stride;
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? rows[out + x - channels] : 0;
      const b = y > 0 ? rows[out + x - stride] : 0;
      const c = x >= channels && y > 0 ? rows[out + x - stride - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[out + x] = (line[x] + predicted) & 0xff;
    }
  }
  if (channels === 4) return { width, height, data: rows };
  const data = Buffer.alloc(width * height * 4);
  for (let i = 0, o = 0; i < rows.length; i += 3, o += 4) {
    data[o] = rows[i];
    data[o + 1] = rows[i + 1];
    data[o + 2] = rows[i + 2];
    data[o + 3] = 255;
  }
  return { width, height, data };
}

/** How many colours `picture` shows, each channel counted in 16 steps. */
export function distinctColours({ data }) {
  const seen = new Set();
  for (let i = 0; i < data.length; i += 4) seen.add((data[i] >> 4) << 8 | (data[i + 1] >> 4) << 4 | data[i + 2] >> 4);
  return seen.size;
}

/** The share of pixels in the box (fractions of the picture's width and height, from the top
 *  left) for which `test(r, g, b)` holds. */
export function shareOf({ width, height, data }, [left, top, right, bottom], test) {
  let hits = 0;
  let total = 0;
  for (let y = Math.floor(top * height); y < Math.floor(bottom * height); ++y)
    for (let x = Math.floor(left * width); x < Math.floor(right * width); ++x, ++total) {
      const i = (y * width + x) * 4;
      if (test(data[i], data[i + 1], data[i + 2])) ++hits;
    }
  return hits / total;
}

/** Serves `folder` on 127.0.0.1 as the site is served, each file's text passed through
 *  `rewrite(path, text)` when given (a publisher's own page), and each answer held back until the
 *  promise `hold(path)` returns settles, when it returns one (a slow network): resolves to
 *  { url, close }. */
export function serve(folder, rewrite, hold) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.data': 'application/octet-stream' };
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
    await hold?.(path);
    try {
      let body = readFileSync(join(folder, path));
      if (rewrite && extname(path) === '.html') body = rewrite(path, body.toString('utf8'));
      response.writeHead(200, { 'content-type': types[extname(path)] ?? 'application/octet-stream',
        'cache-control': 'no-cache' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() })));
}

/** The built site (build-web/site). */
export const siteDir = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'build-web', 'site');

/** Opens the game (as GamePage.open), runs `body` with it and closes it, also when `body` fails,
 *  so a failed test leaves no page running to slow the next. */
export async function withGame(browser, options, body) {
  const game = await GamePage.open(browser, options);
  try {
    return await body(game);
  } finally {
    await game.close();
  }
}

export class GamePage {
  /** `at` is the page's address (the served site unless given). */
  static async open(browser, { context: options = {}, initScript, at = url } = {}) {
    const context = await browser.newContext({ ...phone, ...options });
    if (initScript) await context.addInitScript(initScript);
    const page = await context.newPage();
    const game = new GamePage(context, page, await context.newCDPSession(page));
    await game.load(() => page.goto(at));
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

  /** Where a point of the 1080 x 1920 layout the UI is authored on (pixels from the bottom
   *  left) lies on the page, in CSS pixels, for a canvas of that shape wherever it is. */
  async onPage(x, y) {
    const box = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    return { x: box.left + (x / 1080) * box.width, y: box.top + ((1920 - y) / 1920) * box.height };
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

  /** What the page shows, as RGBA rows from the top: { width, height, data } in device pixels. */
  async pixels() {
    return decodePng(await this.page.screenshot());
  }

  close() {
    return this.context.close();
  }
}
