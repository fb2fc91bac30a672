export interface Param { name: string; min: number; max: number; value: number; }
export interface Effect { name: string; call: string; params: Param[]; }
type Pixels = ImageData | Uint8ClampedArray | Uint8Array;
export class Vellix2Error extends Error {}
export interface Surface {
  readonly format: string; readonly width: number; readonly height: number;
  write(pixels: Pixels, options?: { stride?: number }): Surface;
  read<T extends Pixels = Uint8ClampedArray>(target?: T, options?: { stride?: number }): T;
  background(): Surface;
  run(effect: string, params?: Record<string, number>, frame?: number): number;
  destroy(): void;
}
export interface Vellix2 {
  readonly simd: boolean; readonly formats: string[]; readonly effects: Effect[];
  createSurface(width: number, height: number,
                options?: { format?: string; pixels?: Pixels; stride?: number }): Surface;
  fromImageData(image: ImageData, options?: { format?: string }): Surface;
}
export function load(options?: { simd?: boolean }): Promise<Vellix2>;
export function hasSimd128(): boolean;
