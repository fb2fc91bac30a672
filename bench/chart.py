#!/usr/bin/env python3
"""A chart of one run of the benchmark suite: Mpix/s per effect and surface format, the
plain and vector kernels of Vellix2 (and its whole call where the run measures it) beside
the peers measured in the same run (pixman, SDL2, SDL2_gfx) and memcpy.

    build/bench/vellix2_bench --benchmark_out=run.json --benchmark_out_format=json
    python3 bench/chart.py run.json -o chart.svg --processor "AMD EPYC, one core"

The input is Google Benchmark's JSON; text around it (the console report, the ratio
lines) is ignored. Cases that report no Mpix/s (sprites/s, lines/s), failed cases (an
instruction set the processor lacks) and names the chart does not know are left out and
counted on standard error. The output format follows the file name (.svg, .png, .pdf).
"""

import argparse
import json
import re
import sys
from collections import OrderedDict, defaultdict

# The series, in the order their bars are drawn, with their colours.
SERIES = OrderedDict([
    ("Vellix2 plain", "#9aa7b5"),
    ("Vellix2 SSE2", "#5b9bd5"),
    ("Vellix2 AVX2", "#1f5fa8"),
    ("Vellix2 AVX-512", "#0b2f66"),
    ("Vellix2 NEON", "#3a7d44"),
    ("Vellix2 call", "#e69f00"),
    ("pixman", "#cc3d3d"),
    ("SDL2", "#8e44ad"),
    ("SDL2_gfx", "#d977c0"),
    ("memcpy", "#555555"),
])
SETS = {"plain": "Vellix2 plain", "sse2": "Vellix2 SSE2", "avx2": "Vellix2 AVX2",
        "avx512": "Vellix2 AVX-512", "neon": "Vellix2 NEON", "frame": "Vellix2 call"}
VARIANTS = {"0": "Vellix2 plain", "1": "Vellix2 SSE2", "2": "Vellix2 AVX2",
            "3": "Vellix2 AVX-512", "4": "Vellix2 NEON"}
# Formats as the tool names them; "k": the source has a colour key.
LAYOUTS = {"16": "565", "24": "24", "32": "32"}
PIXMAN = {"r5g6b5": "565", "x8r8g8b8": "32", "a8r8g8b8": "32"}
SDL = {"RGB565": "565", "XRGB8888": "32", "RGB888": "32"}
BYTES = {"2": "16-bit", "3": "24-bit", "4": "32-bit"}
# The effects in the order the chart shows them.
EFFECTS = ["BltAlphaConst", "BltAlphaPlane", "BltAlphaColor", "ShadowBlt", "ShadowBltWithMask",
           "BumpBlt", "BltRotate", "MakeMask", "memcpy"]
SETS_RE = "plain|sse2|avx2|avx512|neon"
SIZE = r"(\d+x\d+)"
WH = r"w:(\d+)/h:(\d+)"


def _size(w, h):
    return "%sx%s" % (w, h)


def _keyed(fmt):
    return fmt[:-1] + " keyed" if fmt.endswith("k") else fmt


# (pattern, row maker): a row is (effect, format, size, series).
RULES = [
    (r"^AlphaColor/(\w+)/(%s|frame)/%s" % (SETS_RE, SIZE),
     lambda m: ("BltAlphaColor", m[1], m[3], SETS[m[2]])),
    (r"^AlphaConst/(\w+)/(%s|frame)/%s" % (SETS_RE, SIZE),
     lambda m: ("BltAlphaConst", _keyed(m[1]), m[3], SETS[m[2]])),
    (r"^Pixman/over_n_8/(\w+)/%s" % SIZE,
     lambda m: ("BltAlphaColor", PIXMAN.get(m[1]), m[2], "pixman")),
    (r"^Pixman/(\w+)/%s" % SIZE, lambda m: ("BltAlphaConst", PIXMAN.get(m[1]), m[2], "pixman")),
    (r"^SDL2/([A-Z0-9]+)(k?)/%s" % SIZE,
     lambda m: ("BltAlphaConst", _keyed(SDL[m[1]] + m[2]) if m[1] in SDL else None, m[3],
                "SDL2")),
    (r"^BM_AlphaPlane(\d+)/(%s)/%s" % (SETS_RE, SIZE),
     lambda m: ("BltAlphaPlane", m[1], m[3], SETS[m[2]])),
    (r"^BM_PixmanOverA8/(\w+)/%s" % SIZE,
     lambda m: ("BltAlphaPlane", PIXMAN.get(m[1]), m[2], "pixman")),
    (r"^BM_Shadow/(\w+)/(%s)/%s" % (SETS_RE, SIZE),
     lambda m: ("ShadowBlt", m[1], m[3], SETS[m[2]])),
    (r"^BM_ShadowBlt/(\w+)/%s" % SIZE, lambda m: ("ShadowBlt", m[1], m[2], "Vellix2 call")),
    (r"^BM_PixmanDarken/(\w+)/%s" % SIZE, lambda m: ("ShadowBlt", m[1], m[2], "pixman")),
    (r"^BM_ShadowMask/layout:(\d+)/variant:(\d)/%s" % WH,
     lambda m: ("ShadowBltWithMask", LAYOUTS.get(m[1]), _size(m[3], m[4]), VARIANTS.get(m[2]))),
    (r"^BM_Bump/layout:(\d+)/variant:(\d)/%s" % WH,
     lambda m: ("BumpBlt", LAYOUTS.get(m[1]), _size(m[3], m[4]), VARIANTS.get(m[2]))),
    (r"^BM_BltRotate/(\w+)/%s" % SIZE, lambda m: ("BltRotate", m[1], m[2], "Vellix2 call")),
    (r"^BM_TexRotateKernel/(\w+)/(%s)/%s" % (SETS_RE, SIZE),
     lambda m: ("BltRotate", m[1], m[3], SETS[m[2]])),
    (r"^BM_PixmanRotate/(\w+)/%s" % SIZE, lambda m: ("BltRotate", m[1], m[2], "pixman")),
    (r"^BM_Sdl2GfxRotate/(\w+)/%s" % SIZE, lambda m: ("BltRotate", m[1], m[2], "SDL2_gfx")),
    (r"^MakeMask/(\w+)/border(\d+)/%s" % SIZE,
     lambda m: ("MakeMask", _keyed(m[1]) + ", border " + m[2], m[3], "Vellix2 call")),
    (r"^BM_Memcpy/bpp:(\d)/%s" % WH,
     lambda m: ("memcpy", BYTES.get(m[1]), _size(m[2], m[3]), "memcpy")),
]
RULES = [(re.compile(p), f) for p, f in RULES]


def load(text):
    """The benchmark report in `text`: the first JSON object in it."""
    start = text.find("{")
    if start < 0:
        raise ValueError("no JSON object in the input")
    report, _ = json.JSONDecoder().raw_decode(text[start:])
    if "benchmarks" not in report:
        raise ValueError("the JSON object has no 'benchmarks' (not Google Benchmark's output?)")
    return report


def rows(report, skipped=None):
    """{(effect, format, size, series): Mpix/s}: the median of repetitions when the run
    has them, else the mean of the runs of one name."""
    medians, runs = {}, defaultdict(list)
    for b in report["benchmarks"]:
        name = b.get("run_name") or b.get("name", "")
        rate = b.get("Mpix/s")
        if b.get("error_occurred") or rate is None:
            if skipped is not None:
                skipped.append(name)
            continue
        key = None
        for pattern, make in RULES:
            m = pattern.match(name)
            if m:
                key = make(m)
                break
        if key is None or None in key:
            if skipped is not None:
                skipped.append(name)
            continue
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                medians[key] = float(rate)
        else:
            runs[key].append(float(rate))
    table = {k: sum(v) / len(v) for k, v in runs.items()}
    table.update(medians)
    return table


def _pixels(size):
    w, h = size.split("x")
    return int(w) * int(h)


def _format_order(fmt):
    base = fmt.split(" ")[0].rstrip(",")
    order = ["8", "555", "565", "24", "32"]
    return (order.index(base) if base in order else len(order), fmt)


def draw(table, out, processor=None, date=None):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    plt.rcParams["svg.hashsalt"] = "vellix2"
    plt.rcParams["svg.fonttype"] = "none"

    sizes = sorted({k[2] for k in table}, key=_pixels, reverse=True)
    groups = sorted({(k[0], k[1]) for k in table},
                    key=lambda g: (EFFECTS.index(g[0]) if g[0] in EFFECTS else len(EFFECTS),
                                   _format_order(g[1])))
    present = [s for s in SERIES if any(k[3] == s for k in table)]
    height = max(4.0, 0.42 * len(groups) + 1.6)
    fig, axes = plt.subplots(1, len(sizes), figsize=(7.2 * len(sizes), height), sharey=True,
                             squeeze=False)
    for ax, size in zip(axes[0], sizes):
        # In each group the bars of the series it has, side by side.
        bars = defaultdict(lambda: ([], [], []))
        for g, (effect, fmt) in enumerate(groups):
            have = [s for s in present if table.get((effect, fmt, size, s))]
            step = 0.84 / max(1, len(have))
            for j, series in enumerate(have):
                ys, xs, hs = bars[series]
                ys.append(g - 0.42 + step * (j + 0.5))
                xs.append(table[(effect, fmt, size, series)])
                hs.append(step * 0.9)
        for series in present:
            ys, xs, hs = bars[series]
            ax.barh(ys, xs, height=hs, color=SERIES[series], label=series)
        ax.set_xscale("log")
        ax.set_title("%s pixels (%s)" % (size.replace("x", "\u00d7"),
                                         "memory-bound" if _pixels(size) > 1 << 20 else
                                         "in cache"))
        ax.set_xlabel("Mpix/s (log scale; more is faster)")
        ax.grid(axis="x", which="both", color="#dddddd", linewidth=0.6)
        ax.set_axisbelow(True)
        for g in range(1, len(groups)):
            if groups[g][0] != groups[g - 1][0]:
                ax.axhline(g - 0.5, color="#999999", linewidth=0.6)
    axes[0][0].set_yticks(range(len(groups)))
    axes[0][0].set_yticklabels(["%s %s" % g for g in groups])
    axes[0][0].invert_yaxis()
    title = "Vellix2 benchmarks: Mpix/s per effect and surface format"
    details = ", ".join(x for x in (processor, date) if x)
    if details:
        title += "\n" + details
    fig.suptitle(title)
    rows_of_legend = (len(present) + 4) // 5
    fig.legend(*axes[0][0].get_legend_handles_labels(), loc="lower center",
               ncol=min(len(present), 5), frameon=False)
    fig.tight_layout(rect=(0, (0.3 + 0.25 * rows_of_legend) / height, 1, 1))
    fig.savefig(out, metadata={"Date": None} if out.endswith(".svg") else None)
    plt.close(fig)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("input", help="the run's JSON (from --benchmark_out), or - for stdin")
    parser.add_argument("-o", "--out", required=True, help="the chart: .svg, .png or .pdf")
    parser.add_argument("--processor", help="what ran it, for the title")
    parser.add_argument("--table", action="store_true",
                        help="also print the charted figures, one line each")
    args = parser.parse_args(argv)
    text = sys.stdin.read() if args.input == "-" else open(args.input).read()
    try:
        report = load(text)
    except ValueError as e:
        print("chart.py: %s: %s" % (args.input, e), file=sys.stderr)
        return 2
    skipped = []
    table = rows(report, skipped)
    if not table:
        print("chart.py: %s: no case with Mpix/s that the chart knows" % args.input,
              file=sys.stderr)
        return 2
    if args.table:
        for key in sorted(table):
            print("%s\t%s\t%s\t%s\t%.1f" % (key + (table[key],)))
    date = report.get("context", {}).get("date", "")[:10] or None
    draw(table, args.out, args.processor, date)
    if skipped:
        print("chart.py: left out %d cases (no Mpix/s, failed or not charted)" % len(skipped),
              file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
