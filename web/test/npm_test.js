// Run from a folder where the packed vellix2-wasm tarball was installed: loads both builds
// through the package, draws effects and checks pixels whose values are written out here.
'use strict';
const assert = require('node:assert/strict');
const { load } = require('vellix2-wasm');

(async () => {
  for (const simd of [true, false]) {
    const vx = await load({ simd });
    assert.equal(vx.simd, simd);
    assert.deepEqual(vx.formats, ['8', '555', '565', '24', '32']);
    assert.ok(vx.effects.length >= 19);

    // A flat picture, then the shadow of frame 0: its area is (-12,6)-(12,30) at 64x48, and
    // strength 50 halves every byte (factor 128/256).
    const w = 64, h = 48, picture = new Uint8ClampedArray(w * h * 4);
    for (let i = 0; i < picture.length; i += 4) picture.set([200, 100, 50, 7], i);
    const s = vx.createSurface(w, h, { format: '32', pixels: picture });
    const ms = s.run('shadow', { strength: 50 }, 0);
    assert.ok(ms >= 0);
    const out = s.read();
    const at = (x, y) => Array.from(out.subarray((y * w + x) * 4, (y * w + x) * 4 + 4));
    assert.deepEqual(at(2, 10), [100, 50, 25, 255]);
    assert.deepEqual(at(40, 40), [200, 100, 50, 255]);
    // The fill effect of frame 0 at 5-6-5: #3060c0 into (0,9)-(21,24), as the format holds it.
    const f = vx.createSurface(w, h, { format: '565' });
    f.background().run('fill', {}, 0);
    const filled = f.read();
    assert.deepEqual(Array.from(filled.subarray((12 * w + 5) * 4, (12 * w + 5) * 4 + 4)),
                     [0x31, 0x61, 0xc6, 255]);
    s.destroy();
    f.destroy();
    console.log(`vellix2-wasm (${simd ? 'SIMD128' : 'plain'}): shadow ${ms.toFixed(3)} ms, pixels as expected`);
  }
})().catch((err) => {
  console.error(err);
  process.exit(1);
});
