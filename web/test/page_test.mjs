// The page's test: opens web/page in Debian's headless Chromium (driven by playwright-core,
// which downloads no browser), checks that the SIMD128 module loaded and every effect
// animates without an error, then draws frame K of effects at every format and compares
// the canvas's pixels with the native library's drawing of the same frame
// (vellix2_web_frame).
//   node page_test.mjs SITE_DIR FRAME_PROGRAM
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const [site, frameProgram] = process.argv.slice(2).map((p) => resolve(p));
const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
// No background connections: this machine's network is closed, and a page test needs none.
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root has no sandbox

const browser = await chromium.launch({ executablePath, headless: true, args });
let failures = 0;
const fail = (message) => { console.error('FAIL: ' + message); ++failures; };
const scratch = mkdtempSync(join(tmpdir(), 'vellix2-page-'));
try {
  const page = await browser.newPage();
  page.on('pageerror', (err) => fail('page error: ' + err.message));
  const url = pathToFileURL(join(site, 'index.html')).href;

  // Frame K from the address: the page draws it once and stops.
  await page.goto(`${url}?effect=shadow&format=565&size=200x150&frame=12&params=70,3`);
  await page.waitForFunction(() => window.vellix2Page && window.vellix2Page.done, null, { timeout: 20000 });
  const state = await page.evaluate(() => ({ error: window.vellix2Page.error, simd: window.vellix2Page.simd,
    effects: window.vellix2Page.effects, build: document.getElementById('build').textContent }));
  if (state.error) throw new Error('the page failed: ' + state.error);
  console.log(`Chromium ${browser.version()}: ${state.build}; ${state.effects.length} effects`);
  if (!state.simd || !state.build.startsWith('SIMD128')) fail('the SIMD128 module did not load');

  const native = (effect, format, w, h, k, params) => {
    const out = join(scratch, 'frame.rgba');
    execFileSync(frameProgram, [effect, format, String(w), String(h), String(k), out, ...params.map(String)]);
    return readFileSync(out);
  };
  const compare = (what, got, want) => {
    if (got.length !== want.length) return fail(`${what}: ${got.length} bytes, native ${want.length}`);
    let diff = 0, first = -1;
    for (let i = 0; i < got.length; ++i) if (got[i] !== want[i]) { if (first < 0) first = i; ++diff; }
    if (diff) fail(`${what}: ${diff} bytes differ from native, the first at pixel ${first >> 2}`);
    else console.log(`  ${what}: equal to native`);
  };
  const still = await page.evaluate(() => Array.from(document.getElementById('canvas').getContext('2d')
    .getImageData(0, 0, 200, 150).data));
  compare('shadow 565 200x150 frame 12 (from the address)', still, native('shadow', '565', 200, 150, 12, [70, 3]));

  // Every effect at a format of its own (in turn), frame K, against native.
  const formats = ['8', '555', '565', '24', '32'];
  for (const [i, effect] of state.effects.entries()) {
    const format = formats[i % formats.length], k = 7 + 5 * i;
    const got = await page.evaluate(([e, f, k]) => window.vellix2Page.render(e, f, 160, 120, k), [effect, format, k]);
    compare(`${effect} ${format} 160x120 frame ${k}`, got, native(effect, format, 160, 120, k, []));
  }

  // Animation: each effect runs frames without an error.
  await page.goto(url);
  await page.waitForFunction(() => window.vellix2Page && window.vellix2Page.done, null, { timeout: 20000 });
  for (const effect of state.effects) {
    await page.selectOption('#effect', effect);
    const before = await page.evaluate(() => window.vellix2Page.frames);
    await page.waitForFunction((n) => window.vellix2Page.frames >= n + 3, before, { timeout: 10000 });
    const status = await page.evaluate(() => ({ text: document.getElementById('status').textContent,
      error: document.getElementById('status').className === 'error' }));
    if (status.error) fail(`${effect} animates with an error: ${status.text}`);
  }
  console.log(`  every effect animates (${state.effects.length})`);
} finally {
  await browser.close();
  rmSync(scratch, { recursive: true, force: true });
}
if (failures) {
  console.error(`${failures} page checks failed`);
  process.exit(1);
}
console.log('The page draws as the native library does');
