// Runs the timing loop natively (SSE2 tier) and under node in both WebAssembly builds,
// twice each in turn, and prints per family and size the speed ratios
// wasm SIMD128 / native SSE2 and wasm SIMD128 / wasm plain (above 1: SIMD128 is faster),
// from the lower of each build's two medians.
//   node web/bench/compare.mjs [BUILD_DIR] [FILTER]   (BUILD_DIR: build; pin it to a core
//   with taskset -c N)
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';

const [dir = 'build', filter = ''] = process.argv.slice(2);
const runs = {
  native: [join(dir, 'web', 'vellix2_bench_runner')],
  simd: [process.execPath, '--no-experimental-fetch', join(dir, 'web-simd', 'web', 'vellix2_bench_runner-simd.js')],
  plain: [process.execPath, '--no-experimental-fetch', join(dir, 'web-plain', 'web', 'vellix2_bench_runner-plain.js')],
};
const best = {};
for (let round = 0; round < 2; ++round)
  for (const [name, [cmd, ...args]] of Object.entries(runs)) {
    const out = execFileSync(cmd, [...args, filter], { encoding: 'utf8' });
    for (const line of out.trim().split('\n')) {
      const [family, size, us] = line.split(' ');
      const key = `${family} ${size}`;
      best[key] = best[key] || {};
      best[key][name] = Math.min(best[key][name] ?? Infinity, Number(us));
    }
  }
console.log('family        size        native us   SIMD128 us   plain us   SIMD128/native  SIMD128/plain');
for (const [key, t] of Object.entries(best)) {
  const [family, size] = key.split(' ');
  console.log(`${family.padEnd(13)} ${size.padEnd(10)} ${t.native.toFixed(1).padStart(10)} ${t.simd.toFixed(1).padStart(12)} ` +
    `${t.plain.toFixed(1).padStart(10)} ${(t.native / t.simd).toFixed(2).padStart(15)} ${(t.plain / t.simd).toFixed(2).padStart(14)}`);
}
