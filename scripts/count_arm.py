#!/usr/bin/env python3
"""Instructions a program ran between its two marker functions, from the log of
`qemu-aarch64 -d in_asm,exec,nochain` (read from a file or a pipe as it is written).

in_asm prints each translated block once ("IN: symbol", then one line per instruction);
exec with nochain prints a "Trace" line, with the block's guest address, each time a
block runs. The count is the sum, over the blocks run after vx_count_begin's and before
vx_count_end's, of each block's instructions.

  count_arm.py LOG [--pixels N] [--mca CPU ...] [--hot SHARE]

prints the instructions (per pixel with --pixels) and, with --mca, llvm-mca-14's
estimate for each CPU: the hot blocks (those that together ran SHARE of the
instructions, 0.9 by default) fed to llvm-mca one by one, their cycles per run times
their runs, over the pixels.
"""
import argparse
import re
import subprocess
import sys

IN_RE = re.compile(r"^IN: ?(.*)$")
INSN_RE = re.compile(r"^0x([0-9a-f]+):\s+[0-9a-f]{8}\s+(.*)$")
TRACE_RE = re.compile(r"^Trace \d+: 0x[0-9a-f]+ \[[0-9a-f]+/([0-9a-f]+)/")
BRANCH_RE = re.compile(r"^(b|bl|b\.\w+|cbz|cbnz|tbz|tbnz)\s+(.*)#0x[0-9a-f]+$")


def read(log):
    """Blocks (address -> instruction texts) and runs (address -> count) of the region."""
    blocks, runs = {}, {}
    begin = end = None
    counting = False
    symbol, current = None, None
    for line in log:
        line = line.rstrip("\n")
        m = TRACE_RE.match(line)
        if m:
            pc = int(m.group(1), 16)
            if pc == begin:
                counting = True
            elif pc == end:
                counting = False
            elif counting:
                runs[pc] = runs.get(pc, 0) + 1
            current = None
            continue
        m = IN_RE.match(line)
        if m:
            symbol, current = m.group(1).strip(), None
            continue
        m = INSN_RE.match(line)
        if m:
            pc = int(m.group(1), 16)
            if current is None:
                current = pc
                blocks[current] = []
                if symbol == "vx_count_begin" and begin is None:
                    begin = pc
                if symbol == "vx_count_end" and end is None:
                    end = pc
            blocks[current].append(m.group(2).strip())
            continue
        if not line.strip():
            current = None
    if begin is None or end is None:
        sys.exit("count_arm.py: the markers vx_count_begin and vx_count_end were not run")
    return blocks, runs


def mca_cycles(insns, cpu):
    """llvm-mca-14's cycles per run of one block on `cpu`; lines it cannot read dropped."""
    body = []
    for text in insns:
        m = BRANCH_RE.match(text)
        # A branch to an absolute address becomes one to the block's start.
        body.append(f"{m.group(1)} {m.group(2)}.Lblock" if m else text)
    for _ in range(len(body) + 1):
        src = ".Lblock:\n" + "\n".join(body) + "\n"
        p = subprocess.run(
            ["llvm-mca-14", "-mtriple=aarch64", f"-mcpu={cpu}", "-iterations=200", "-"],
            input=src, capture_output=True, text=True)
        if p.returncode == 0:
            total = re.search(r"Total Cycles:\s+(\d+)", p.stdout)
            iters = re.search(r"Iterations:\s+(\d+)", p.stdout)
            return int(total.group(1)) / int(iters.group(1))
        bad = re.search(r"<stdin>:(\d+):", p.stderr)
        if not bad:
            break
        del body[int(bad.group(1)) - 2]  # line 1 is the label
        if not body:
            break
    return 0.0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("log")
    ap.add_argument("--pixels", type=int, default=0)
    ap.add_argument("--mca", nargs="*", default=[])
    ap.add_argument("--hot", type=float, default=0.9)
    args = ap.parse_args()
    with open(args.log, errors="replace") as log:
        blocks, runs = read(log)
    executed = {pc: n * len(blocks.get(pc, [])) for pc, n in runs.items()}
    total = sum(executed.values())
    per = args.pixels or 1
    out = [f"{total / per:.2f}"]
    if args.mca:
        hot, covered = [], 0
        for pc in sorted(executed, key=executed.get, reverse=True):
            if covered >= args.hot * total:
                break
            hot.append(pc)
            covered += executed[pc]
        for cpu in args.mca:
            cycles = sum(runs[pc] * mca_cycles(blocks[pc], cpu) for pc in hot)
            # The blocks left out counted at the hot blocks' cycles per instruction.
            scale = total / covered if covered else 0
            out.append(f"{cycles * scale / per:.2f}")
    print(" ".join(out))


if __name__ == "__main__":
    main()
