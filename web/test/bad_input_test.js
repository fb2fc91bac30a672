// Bad input from JavaScript, through the package and through the module's C interface
// directly: each gets a clear error, and no byte outside the given memory changes.
//   node bad_input_test.js   (from a folder where vellix2-wasm is installed)
'use strict';
const assert = require('node:assert/strict');
const { load, Vellix2Error } = require('vellix2-wasm');

const throwsWith = (fn, pattern) => assert.throws(fn, (err) => err instanceof Vellix2Error && pattern.test(err.message));

function detachedBytes(n) {
  const bytes = new Uint8ClampedArray(n);
  structuredClone(bytes.buffer, { transfer: [bytes.buffer] });
  return bytes;
}

(async () => {
  for (const simd of [true, false]) {
    const vx = await load({ simd });
    const w = 16, h = 8, need = w * h * 4;

    // Sizes and formats of a new surface.
    for (const [width, height] of [[0, 8], [16, -1], [1.5, 8], [16, NaN], [9000, 8], [16, '8']])
      throwsWith(() => vx.createSurface(width, height), /must be an integer from 1 to 8192/);
    throwsWith(() => vx.createSurface(w, h, { format: '16' }), /no format '16'/);
    throwsWith(() => vx.fromImageData({ width: 4 }), /needs an ImageData/);

    const s = vx.createSurface(w, h, { format: '24' });
    // Buffers of the wrong kind, too small, at a stride below a row, or detached.
    throwsWith(() => s.write([1, 2, 3]), /must be ImageData, a Uint8ClampedArray or a Uint8Array/);
    throwsWith(() => s.write(new Float32Array(need)), /must be ImageData/);
    throwsWith(() => s.write(new Uint8ClampedArray(need - 1)), new RegExp(`holds ${need - 1} bytes; 16x8 at stride 64 needs ${need}`));
    throwsWith(() => s.write(new Uint8ClampedArray(need), { stride: 60 }), /stride must be an integer from 64/);
    throwsWith(() => s.write(new Uint8ClampedArray(need * 2), { stride: 64.5 }), /stride must be an integer/);
    throwsWith(() => s.write(new Uint8ClampedArray(need), { stride: 72 }), /needs 568/);
    throwsWith(() => s.write(detachedBytes(need)), /detached/);
    throwsWith(() => s.read(detachedBytes(need)), /detached/);
    throwsWith(() => s.read({ data: new Uint8ClampedArray(need - 4) }), /holds 508 bytes/);

    // Reading back at a stride of 80 into a larger target: the 16 bytes between rows and
    // everything after the last row keep their value.
    const target = new Uint8ClampedArray(80 * h + 100).fill(0xa5);
    s.background().read(target, { stride: 80 });
    for (let y = 0; y < h; ++y)
      for (let x = 64; x < 80 && y * 80 + x < target.length; ++x)
        if (y < h - 1) assert.equal(target[y * 80 + x], 0xa5, `stride padding of row ${y}`);
    for (let i = 80 * (h - 1) + 64; i < target.length; ++i) assert.equal(target[i], 0xa5, 'after the last row');
    assert.equal(target[3], 255);

    // Effects, parameters and frames.
    throwsWith(() => s.run('glow'), /no effect 'glow'/);
    throwsWith(() => s.run('shadow', { darkness: 3 }), /no parameter 'darkness'/);
    throwsWith(() => s.run('shadow', { strength: 101 }), /strength must be an integer from 0 to 100/);
    throwsWith(() => s.run('shadow', {}, 0.5), /frame must be an integer/);
    // A masked shadow on a palettised surface is refused by the library: its HRESULT.
    const p8 = vx.createSurface(w, h, { format: '8' });
    throwsWith(() => p8.run('shadow-mask'), /ShadowBltWithMask failed: 0x8/);
    p8.destroy();
    s.destroy();
    throwsWith(() => s.read(), /destroyed/);
    throwsWith(() => s.run('shadow'), /destroyed/);
    console.log(`bad input through the package (${simd ? 'SIMD128' : 'plain'}): refused, memory untouched`);
  }

  // The C interface itself, as a caller that skips the package's checks would use it: a
  // buffer with guard bytes on both sides.
  const m = await require('vellix2-wasm/vellix2-simd.js')();
  const guard = 64, w = 16, h = 8, need = w * h * 4;
  const s = m._vxw_surface_create(4, w, h);
  assert.ok(s);
  const block = m._malloc(need + 2 * guard), at = block + guard;
  const check = (what) => {
    for (let i = 0; i < guard; ++i) {
      assert.equal(m.HEAPU8[block + i], 0x5a, `${what}: a byte before the buffer changed`);
      assert.equal(m.HEAPU8[at + need + i], 0x5a, `${what}: a byte after the buffer changed`);
    }
  };
  m.HEAPU8.fill(0x5a, block, block + need + 2 * guard);
  const cases = [
    ['a length one short', () => m._vxw_surface_read_rgba(s, at, need - 1, w * 4), -2],
    ['a negative length', () => m._vxw_surface_read_rgba(s, at, -1, w * 4), -2],
    ['a stride below a row', () => m._vxw_surface_read_rgba(s, at, need, w * 4 - 1), -2],
    ['a stride past the buffer', () => m._vxw_surface_read_rgba(s, at, need, w * 4 + 4), -2],
    ['a null buffer', () => m._vxw_surface_read_rgba(s, 0, need, w * 4), -1],
    ['a made-up handle', () => m._vxw_surface_read_rgba(at, at, need, w * 4), -1],
    ['an effect out of range', () => m._vxw_draw(s, 99, 0, 0, 0), -1],
    ['parameters missing', () => m._vxw_draw(s, 0, 0, 0, 2), -1],
  ];
  for (const [what, call, code] of cases) {
    assert.equal(call(), code, what);
    assert.ok(m.UTF8ToString(m._vxw_error()).length > 0, what);
    check(what);
  }
  assert.equal(m._vxw_surface_create(9, w, h), 0);
  assert.match(m.UTF8ToString(m._vxw_error()), /unknown format/);
  assert.equal(m._vxw_surface_read_rgba(s, at, need, w * 4), 0);
  check('a read that fits exactly');
  m._vxw_surface_destroy(s);
  assert.equal(m._vxw_surface_read_rgba(s, at, need, w * 4), -1, 'a destroyed handle');
  m._vxw_surface_destroy(s);  // twice: ignored
  console.log('bad input through the C interface: refused, guard bytes untouched');
})().catch((err) => {
  console.error(err);
  process.exit(1);
});
