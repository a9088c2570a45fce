// The page's two figures: how much a first visit downloads, compressed as a server would send
// it, and how long the page takes on localhost until a touch would start the run.
//
//   node measure.mjs   (scripts/web measure builds, serves and runs it)
//
// Time to interactive is the page's own clock (performance.now(), from navigation) when the
// game reports itself ready, over several cold loads in fresh browser contexts; the median and
// the slowest are printed. Then the frame time while a finger cuts: the spacing of the page's
// animation frames (the game steps and draws once in each), median and 90th percentile, on a
// 390 x 844 phone; headless
// chromium draws WebGL 2 on the CPU (SwiftShader), so this says little about a phone's figure.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { GamePage, launch } from './page.mjs';

const site = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'build-web', 'site');
const files = ['index.html', 'sudsy.js', 'sudsy.wasm', 'sudsy.data', 'sw.js'];
// The frame time is taken on a common phone's screen: 390 x 844 CSS pixels at three device pixels
// each (the game draws at most two per CSS pixel, so 780 x 1688).
const framePhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const loads = Number(process.env.SUDSY_MEASURE_LOADS ?? 5);

const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;
const totals = { raw: 0, gzip: 0, brotli: 0 };
console.log('file            raw      gzip    brotli');
for (const file of files) {
  const bytes = readFileSync(join(site, file));
  const sizes = {
    raw: bytes.length,
    gzip: gzipSync(bytes, { level: 9 }).length,
    brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
  };
  for (const key of Object.keys(totals)) totals[key] += sizes[key];
  console.log(`${file.padEnd(12)} ${kb(sizes.raw).padStart(8)} ${kb(sizes.gzip).padStart(8)} ${kb(sizes.brotli).padStart(8)}`);
}
console.log(`${'total'.padEnd(12)} ${kb(totals.raw).padStart(8)} ${kb(totals.gzip).padStart(8)} ${kb(totals.brotli).padStart(8)}`);

const browser = await launch();
const times = [];
for (let i = 0; i < loads; ++i) {
  const game = await GamePage.open(browser);
  times.push(await game.page.evaluate(() => window.sudsyReadyAt));
  await game.close();
}
times.sort((a, b) => a - b);
console.log(`time to interactive over ${loads} cold loads: median ${times[Math.floor(loads / 2)].toFixed(0)} ms, ` +
  `slowest ${times.at(-1).toFixed(0)} ms`);

const game = await GamePage.open(browser, { context: framePhone });
await game.touchStart(195, 560);
await game.page.waitForTimeout(1000);
const frames = await game.page.evaluate((count) => new Promise((resolve) => {
  const spacing = [];
  let last = null;
  const tick = (now) => {
    if (last !== null) spacing.push(now - last);
    last = now;
    if (spacing.length < count) requestAnimationFrame(tick);
    else resolve(spacing);
  };
  requestAnimationFrame(tick);
}), 60);
await game.touchEnd();
const buffer = await game.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
await game.close();
await browser.close();
frames.sort((a, b) => a - b);
console.log(`frame time while cutting (${frames.length} frames, ${framePhone.viewport.width} x ` +
  `${framePhone.viewport.height} CSS pixels, a ${buffer.join(' x ')} picture): median ` +
  `${frames[frames.length >> 1].toFixed(1)} ms, 90th percentile ${frames[Math.floor(frames.length * 0.9)].toFixed(1)} ms`);
