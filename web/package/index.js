// Vellix2 for JavaScript: surfaces of any of the library's formats, filled from and read
// back into RGBA pixels (a Uint8ClampedArray, Uint8Array or ImageData), and the library's
// effects run on them. load() picks the SIMD128 build where the engine has SIMD128.
'use strict';

// The smallest module that uses a SIMD128 instruction: valid only where it is supported.
const SIMD_PROBE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1,
  0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]);

function hasSimd128() {
  return typeof WebAssembly === 'object' && WebAssembly.validate(SIMD_PROBE);
}

class Vellix2Error extends Error {
  constructor(message) {
    super(message);
    this.name = 'Vellix2Error';
  }
}

function isDetached(buffer) {
  if (typeof buffer.detached === 'boolean') return buffer.detached;
  if (buffer.byteLength !== 0) return false;
  try {
    new Uint8Array(buffer);  // throws on a detached buffer
    return false;
  } catch (err) {
    return true;
  }
}

// The bytes of an RGBA source or target: ImageData, Uint8ClampedArray or Uint8Array.
function bytesOf(pixels, what) {
  const data = pixels && typeof pixels === 'object' && 'data' in pixels && !ArrayBuffer.isView(pixels)
    ? pixels.data : pixels;
  if (!(data instanceof Uint8ClampedArray) && !(data instanceof Uint8Array))
    throw new Vellix2Error(`${what} must be ImageData, a Uint8ClampedArray or a Uint8Array`);
  if (isDetached(data.buffer))
    throw new Vellix2Error(`${what}: its buffer is detached`);
  return data;
}

function checkInt(value, what, min, max) {
  if (!Number.isInteger(value) || value < min || value > max)
    throw new Vellix2Error(`${what} must be an integer from ${min} to ${max}, not ${value}`);
  return value;
}

class Surface {
  constructor(lib, handle, format, width, height) {
    this._lib = lib;
    this._handle = handle;
    this.format = format;
    this.width = width;
    this.height = height;
  }

  _live() {
    if (!this._handle) throw new Vellix2Error('the surface was destroyed');
    return this._handle;
  }

  // Checks an RGBA buffer for this surface; `stride` in bytes (default 4 × width).
  _layout(data, stride, what) {
    stride = stride === undefined ? this.width * 4 : stride;
    checkInt(stride, `${what}: stride`, this.width * 4, 0x7fffffff);
    const need = stride * (this.height - 1) + this.width * 4;
    if (data.byteLength < need)
      throw new Vellix2Error(`${what} holds ${data.byteLength} bytes; ${this.width}x${this.height} ` +
        `at stride ${stride} needs ${need}`);
    return { stride, need };
  }

  // Copies RGBA pixels into the surface (alpha is ignored; at 8 bits each pixel becomes
  // the nearest entry of a 3-3-2 palette).
  write(pixels, options = {}) {
    const m = this._lib._m, h = this._live();
    const data = bytesOf(pixels, 'write');
    const { stride, need } = this._layout(data, options.stride, 'write');
    const at = m._malloc(need);
    try {
      m.HEAPU8.set(data.subarray(0, need), at);
      this._lib._check(m._vxw_surface_write_rgba(h, at, need, stride));
    } finally {
      m._free(at);
    }
    return this;
  }

  // The surface's pixels as RGBA (alpha 255): into `target` (ImageData or bytes, with an
  // optional stride; nothing outside its rows' first 4 × width bytes is written), or a new
  // Uint8ClampedArray.
  read(target, options = {}) {
    const m = this._lib._m, h = this._live();
    const data = target === undefined ? new Uint8ClampedArray(this.width * this.height * 4)
      : bytesOf(target, 'read');
    const { stride, need } = this._layout(data, options.stride, 'read');
    const at = m._malloc(need);
    try {
      this._lib._check(m._vxw_surface_read_rgba(h, at, need, stride));
      const heap = m.HEAPU8;
      for (let y = 0; y < this.height; ++y) {
        const row = at + y * stride;
        data.set(heap.subarray(row, row + this.width * 4), y * stride);
      }
    } finally {
      m._free(at);
    }
    return target === undefined ? data : target;
  }

  // Fills the surface with the procedural picture the animations start from.
  background() {
    this._lib._check(this._lib._m._vxw_surface_background(this._live()));
    return this;
  }

  // Draws frame `frame` of an effect over the surface as it stands; `params` by name
  // (see Vellix2.effects). Returns the library's time in milliseconds.
  run(effect, params = {}, frame = 0) {
    const lib = this._lib, m = lib._m, h = this._live();
    const e = lib.effects.findIndex((x) => x.name === effect);
    if (e < 0) throw new Vellix2Error(`no effect '${effect}' (one of ${lib.effects.map((x) => x.name).join(', ')})`);
    checkInt(frame, 'frame', -0x80000000, 0x7fffffff);
    const list = lib.effects[e].params;
    for (const name of Object.keys(params))
      if (!list.some((p) => p.name === name))
        throw new Vellix2Error(`${effect} has no parameter '${name}' (${list.map((p) => p.name).join(', ')})`);
    const values = list.map((p) => (p.name in params ? checkInt(params[p.name], `${effect}: ${p.name}`, p.min, p.max) : p.value));
    const at = m._malloc(4 * Math.max(values.length, 1));
    try {
      new Int32Array(m.HEAPU8.buffer, at, values.length).set(values);
      lib._check(m._vxw_draw(h, e, frame, at, values.length));
    } finally {
      m._free(at);
    }
    return m._vxw_last_ms();
  }

  destroy() {
    if (this._handle) this._lib._m._vxw_surface_destroy(this._handle);
    this._handle = 0;
  }
}

class Vellix2 {
  constructor(m) {
    this._m = m;
    this.simd = m._vxw_simd() === 1;
    this.formats = [];
    for (let f = 0; f < m._vxw_format_count(); ++f) this.formats.push(m.UTF8ToString(m._vxw_format_name(f)));
    this.effects = [];
    for (let e = 0; e < m._vxw_effect_count(); ++e) {
      const params = [];
      for (let p = 0; p < m._vxw_param_count(e); ++p)
        params.push({ name: m.UTF8ToString(m._vxw_param_name(e, p)), min: m._vxw_param_value(e, p, 0),
          max: m._vxw_param_value(e, p, 1), value: m._vxw_param_value(e, p, 2) });
      this.effects.push({ name: m.UTF8ToString(m._vxw_effect_name(e)), call: m.UTF8ToString(m._vxw_effect_call(e)), params });
    }
  }

  _check(code) {
    if (code !== 0) throw new Vellix2Error(this._m.UTF8ToString(this._m._vxw_error()));
  }

  // A surface of `format` ('8', '555', '565', '24' or '32'), width × height pixels; with
  // `pixels` given (ImageData, or bytes with options.stride) it starts as those pixels.
  createSurface(width, height, options = {}) {
    const format = options.format === undefined ? '32' : String(options.format);
    const f = this.formats.indexOf(format);
    if (f < 0) throw new Vellix2Error(`no format '${format}' (one of ${this.formats.join(', ')})`);
    checkInt(width, 'width', 1, 8192);
    checkInt(height, 'height', 1, 8192);
    const h = this._m._vxw_surface_create(f, width, height);
    if (!h) throw new Vellix2Error(this._m.UTF8ToString(this._m._vxw_error()));
    const s = new Surface(this, h, format, width, height);
    if (options.pixels !== undefined) {
      try {
        s.write(options.pixels, { stride: options.stride });
      } catch (err) {
        s.destroy();
        throw err;
      }
    }
    return s;
  }

  // A surface with an ImageData's size and pixels.
  fromImageData(image, options = {}) {
    if (!image || !Number.isInteger(image.width) || !Number.isInteger(image.height) || !image.data)
      throw new Vellix2Error('fromImageData needs an ImageData (width, height, data)');
    return this.createSurface(image.width, image.height, { ...options, pixels: image });
  }
}

// Loads the library: options.simd true or false forces a build, otherwise the engine's
// support decides.
async function load(options = {}) {
  const simd = options.simd === undefined ? hasSimd128() : Boolean(options.simd);
  const factory = simd ? require('./vellix2-simd.js') : require('./vellix2-plain.js');
  return new Vellix2(await factory());
}

module.exports = { load, hasSimd128, Vellix2Error };
