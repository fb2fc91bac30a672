// The page: loads the SIMD128 module where the engine has SIMD128 (else the plain one),
// fills the menus from the module's effect table, and draws one frame per animation
// frame into the canvas. With ?effect=…&format=…&size=WxH&frame=K&params=a,b the page
// draws frame K once and stops (window.vellix2Page.done), so a test can read the canvas;
// window.vellix2Page.render(...) draws another such frame in the same page.
'use strict';

(function () {
  // The smallest module that uses a SIMD128 instruction: it validates only where the
  // engine has SIMD128.
  const simdProbe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3,
    2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]);
  const simd = typeof WebAssembly === 'object' && WebAssembly.validate(simdProbe);
  const page = window.vellix2Page = { done: false, error: null, frames: 0, simd };

  const $ = (id) => document.getElementById(id);
  const query = new URLSearchParams(location.search);

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = () => reject(new Error('cannot load ' + src));
      document.head.appendChild(s);
    });
  }

  function fail(message) {
    page.error = message;
    page.done = true;
    $('status').textContent = message;
    $('status').className = 'error';
  }

  let m = null, surface = 0, surfaceKey = '', rgba = 0, rgbaBytes = 0, image = null;
  let playing = true, frame = 0;
  const times = [];

  function effects() {
    const list = [];
    for (let e = 0; e < m._vxw_effect_count(); ++e) {
      const params = [];
      for (let p = 0; p < m._vxw_param_count(e); ++p)
        params.push({ name: m.UTF8ToString(m._vxw_param_name(e, p)), min: m._vxw_param_value(e, p, 0),
          max: m._vxw_param_value(e, p, 1), value: m._vxw_param_value(e, p, 2) });
      list.push({ name: m.UTF8ToString(m._vxw_effect_name(e)), call: m.UTF8ToString(m._vxw_effect_call(e)), params });
    }
    return list;
  }

  function error() { return m.UTF8ToString(m._vxw_error()); }

  // A surface of this format and size (kept while they stay), and an RGBA buffer in the
  // module's memory for it.
  function prepare(format, width, height) {
    const key = format + ':' + width + 'x' + height;
    if (key === surfaceKey) return;
    if (surface) m._vxw_surface_destroy(surface);
    if (rgba) m._free(rgba);
    surface = m._vxw_surface_create(format, width, height);
    if (!surface) throw new Error(error());
    rgbaBytes = width * height * 4;
    rgba = m._malloc(rgbaBytes);
    surfaceKey = key;
    const canvas = $('canvas');
    canvas.width = width;
    canvas.height = height;
    image = new ImageData(width, height);
  }

  // Frame `k` of effect `e` at format `f`: background, effect, into the canvas. The
  // library's time in ms.
  function draw(e, f, width, height, k, values) {
    prepare(f, width, height);
    m._vxw_surface_background(surface);
    const params = m._malloc(4 * Math.max(values.length, 1));
    new Int32Array(m.HEAPU8.buffer, params, values.length).set(values);
    const r = m._vxw_draw(surface, e, k, params, values.length);
    m._free(params);
    if (r !== 0) throw new Error(error());
    const ms = m._vxw_last_ms();
    if (m._vxw_surface_read_rgba(surface, rgba, rgbaBytes, width * 4) !== 0) throw new Error(error());
    image.data.set(m.HEAPU8.subarray(rgba, rgba + rgbaBytes));
    $('canvas').getContext('2d').putImageData(image, 0, 0);
    return ms;
  }

  function current() {
    const [width, height] = $('size').value.split('x').map(Number);
    const values = [...$('params').querySelectorAll('input')].map((i) => Number(i.value));
    return { e: $('effect').selectedIndex, f: $('format').selectedIndex, width, height, values };
  }

  function showParams(list) {
    const box = $('params');
    box.textContent = '';
    for (const p of list[$('effect').selectedIndex].params) {
      const label = document.createElement('label');
      const input = Object.assign(document.createElement('input'),
        { type: 'range', min: p.min, max: p.max, value: p.value });
      const out = document.createElement('output');
      out.textContent = p.value;
      input.oninput = () => { out.textContent = input.value; if (!playing) step(0); };
      label.append(p.name, input, out);
      box.appendChild(label);
    }
  }

  function step(advance) {
    const c = current();
    try {
      const ms = draw(c.e, c.f, c.width, c.height, frame, c.values);
      times.push(ms);
      if (times.length > 30) times.shift();
      const sorted = [...times].sort((a, b) => a - b);
      $('status').className = '';
      $('status').textContent = `${$('effect').value} at ${$('format').value} bits, ` +
        `${c.width}x${c.height}: library ${ms.toFixed(3)} ms this frame, median ` +
        `${sorted[sorted.length >> 1].toFixed(3)} ms of the last ${times.length}`;
      $('frame').textContent = frame;
      page.frames++;
      frame += advance;
    } catch (err) {
      $('status').textContent = err.message;
      $('status').className = 'error';
    }
  }

  function animate() {
    if (playing) step(1);
    requestAnimationFrame(animate);
  }

  async function start() {
    const file = simd ? 'vellix2-simd.js' : 'vellix2-plain.js';
    await loadScript(file);
    m = await createVellix2();
    $('build').textContent = (simd ? 'SIMD128' : 'plain, without SIMD128') + ', ' + file;
    const list = effects();
    page.effects = list.map((x) => x.name);
    for (const x of list) $('effect').add(new Option(`${x.name} (${x.call})`, x.name));
    for (let f = 0; f < m._vxw_format_count(); ++f) {
      const name = m.UTF8ToString(m._vxw_format_name(f));
      $('format').add(new Option(name, name));
    }
    $('format').value = '32';
    $('effect').onchange = () => { showParams(list); times.length = 0; };
    $('format').onchange = $('size').onchange = () => { times.length = 0; };
    $('play').onclick = () => { playing = !playing; $('play').textContent = playing ? 'Pause' : 'Play'; };

    // Draws one frame for a test; returns its RGBA bytes from the canvas.
    page.render = (effect, format, width, height, k, values) => {
      const e = page.effects.indexOf(effect);
      const f = [...$('format').options].findIndex((o) => o.value === format);
      if (e < 0 || f < 0) throw new Error(`no effect ${effect} or format ${format}`);
      draw(e, f, width, height, k, values || []);
      return Array.from($('canvas').getContext('2d').getImageData(0, 0, width, height).data);
    };

    if (query.has('effect')) $('effect').value = query.get('effect');
    if (query.has('format')) $('format').value = query.get('format');
    if (query.has('size')) {
      if (![...$('size').options].some((o) => o.value === query.get('size')))
        $('size').add(new Option(query.get('size')));
      $('size').value = query.get('size');
    }
    showParams(list);
    if (query.has('params')) {
      const inputs = $('params').querySelectorAll('input');
      query.get('params').split(',').forEach((v, i) => { if (inputs[i]) inputs[i].value = v; });
    }
    if (query.has('frame')) {
      frame = Number(query.get('frame'));
      playing = false;
      $('play').textContent = 'Play';
      step(0);
    }
    page.done = true;
    requestAnimationFrame(animate);
  }

  start().catch((err) => fail(err.message));
})();
