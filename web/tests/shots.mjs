// The README's phone pictures, taken in the browser on a 390 x 844 phone with a notch and a home
// bar: the start panel with its sound and vibration switches, a run cutting, and the pause prompt.
//
//   node shots.mjs OUT_FOLDER   (scripts/web shots builds, serves and writes docs/screenshots)
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { GamePage, launch } from './page.mjs';

const out = process.argv[2];
mkdirSync(out, { recursive: true });
const browser = await launch();
const game = await GamePage.open(browser, {
  context: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
});
// An iPhone's notch and home bar, in CSS pixels.
await game.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
const shoot = async (name) => {
  await game.page.screenshot({ path: join(out, name) });
  console.log(`${join(out, name)}`);
};
await game.page.waitForTimeout(1500);
await shoot('phone-start.png');

await game.touchStart(195, 560);
await game.until(() => game.events('event', 'Sliced').length >= 60, 'sixty pieces cut');
await shoot('phone-run.png');

await game.page.evaluate(() => {
  for (const hidden of [true, false]) {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }
});
await game.until(() => game.events('pause', 'paused').length === 1, 'the pause');
await game.touchEnd();
await game.page.waitForTimeout(800);
await shoot('phone-pause.png');
await game.close();
await browser.close();
