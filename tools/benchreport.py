#!/usr/bin/env python3
"""Runs every benchmark program of a build several times and writes docs/benchmarks.md:
the ratios of our time to the peer's (min, median and max over the runs), every measured
time, and a chart of how lookups grow with the number of records (docs/benchmarks-growth.svg).

    tools/benchreport.py BUILD_DIR [--runs N] [--out FILE] [--large]

Each run is a separate process, so the spread shows what a run-to-run change is worth.
Only the standard library is used.
"""
import argparse
import datetime
import json
import math
import os
import platform
import re
import statistics
import subprocess
import sys
import tempfile

# (what is compared, our benchmark, the peer's benchmark, goal for ours / peer)
RATIOS = [
    ("routed action message, ten handlers / Qt signal to a lambda", "route:BM_RouteActionMessage/10",
     "route:BM_QtSignalLambda", 2.0),
    ("routed action message, one handler / Qt signal to a lambda", "route:BM_RouteActionMessage/1",
     "route:BM_QtSignalLambda", None),
    ("routed action message, 100 handlers / Qt signal to a lambda", "route:BM_RouteActionMessage/100",
     "route:BM_QtSignalLambda", None),
    ("window from a template, created and destroyed / plain Qt widgets", "wndcreate:BM_FrameworkWindowFromTemplate",
     "wndcreate:BM_PlainQtWidgets", 1.1),
    ("resource group loaded and its 50 windows created / .ui loader building them",
     "resload:BM_ResLoadAndCreateWindows", "resload:BM_QUiLoader", 0.5),
    ("keyed store random lookup, 100k / LMDB", "store:store/lookup/100000", "store:lmdb/lookup/100000", 1.4),
    ("keyed store random lookup, 100k / SQLite (defaults, 2 MB cache)", "store:store/lookup/100000",
     "store:sqlite/lookup/100000", 0.5),
    ("keyed store random lookup, 100k / SQLite (256 MB cache)", "store:store/lookup/100000",
     "store:sqlite_bigcache/lookup/100000", 0.5),
    ("keyed store with journal, random lookup, 100k / SQLite's defaults", "journal:store_journal/lookup/100000",
     "journal:sqlite/lookup/100000", 0.5),
    ("keyed store with journal, insert with one save, 10k / SQLite's defaults", "journal:store_journal/insert/10000",
     "journal:sqlite/insert/10000", 1.0),
    ("keyed store insert, journal / no journal, 10k", "journal:store_journal/insert/10000",
     "journal:store_nojournal/insert/10000", 1.3),
    ("keyed store rewrite, journal / no journal, 10k", "journal:store_journal/rewrite/10000",
     "journal:store_nojournal/rewrite/10000", 1.3),
    ("keyed store lookup, journal / no journal, 100k", "journal:store_journal/lookup/100000",
     "journal:store_nojournal/lookup/100000", 1.0),
    ("key walk in order, 100k / SQLite (defaults)", "store:store/walk/100000", "store:sqlite/walk/100000", 1.5),
    ("expression evaluation / Lua 5.4", "eval:BM_EvalCondition", "eval:BM_LuaCondition", 1.0),
    ("canvas drag step over 100 controls / plain Qt moving one of 100 child widgets",
     "canvasdrag:BM_CanvasDragOneMove", "canvasdrag:BM_PlainQtMoveOneOfHundredChildren", 1.0),
]

ENGINES = [("store", "#c0392b"), ("sqlite", "#2471a3"), ("sqlite_bigcache", "#5dade2"), ("lmdb", "#229954"),
           ("bdb", "#7d3c98")]
UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def run_program(path, large):
    """One run of one benchmark program: {"program:name": time in ns, or bytes for memory/...},
    the program without its "bench_"."""
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as f:
        out = f.name
    args = [path, "--benchmark_out=" + out, "--benchmark_out_format=json"]
    if large and os.path.basename(path) == "bench_store":
        args.append("--store_large")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    try:
        subprocess.run(args, check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(out) as f:
            data = json.load(f)
    finally:
        os.unlink(out)
    times, aggregated = {}, set()
    program = os.path.basename(path)[len("bench_"):]
    for b in data.get("benchmarks", []):
        # Errors, and complexity fits (BigO, RMS), which carry no time.
        if b.get("error_occurred") or ("real_time" not in b and "bytes" not in b):
            continue
        name = program + ":" + b.get("run_name", b["name"])
        if name.startswith("memory:"):
            if "bytes" in b:
                times[name] = b["bytes"]
            continue
        ns = b["real_time"] * UNIT_NS.get(b.get("time_unit", "ns"), 1.0)
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                times[name] = ns
                if "height" in b:  # the store's index height, a counter of its lookups
                    times["height:" + name] = b["height"]
                aggregated.add(name)
        elif name not in aggregated:
            times.setdefault(name, ns)
    return times


def find(times, name):
    """The time of the benchmark called name, or whose name goes on past it after a '/'."""
    if name in times:
        return times[name]
    for key, value in times.items():
        if key.startswith(name + "/"):
            return value
    return None


def spread(values):
    return min(values), statistics.median(values), max(values)


def fmt_time(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return "%.3g %s" % (ns / scale, unit)
    return "%.3g ns" % ns


def fmt_bytes(n):
    for unit, scale in (("MiB", 1 << 20), ("KiB", 1 << 10)):
        if n >= scale:
            return "%.3g %s" % (n / scale, unit)
    return "%.0f B" % n


def machine():
    model = platform.processor() or platform.machine()
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    memory = ""
    try:
        with open("/proc/meminfo") as f:
            kb = int(f.readline().split()[1])
            memory = ", %.0f GiB" % (kb / 1024 / 1024)
    except (OSError, ValueError, IndexError):
        pass
    return "%s, %d cores%s, %s %s" % (model, os.cpu_count() or 0, memory, platform.system(), platform.release())


def commit(root):
    try:
        return subprocess.run(["git", "-C", root, "rev-parse", "--short", "HEAD"], check=True,
                              capture_output=True, text=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "unknown"


def growth_points(runs):
    """{engine: [(records, ns per lookup)]} from the medians of the runs."""
    points = {}
    pattern = re.compile(r"^store:(\w+)/lookup/(\d+)(/|$)")
    names = set().union(*runs) if runs else set()
    for name in names:
        m = pattern.match(name)
        if not m:
            continue
        values = [r[name] for r in runs if name in r]
        n = int(m.group(2))
        points.setdefault(m.group(1), []).append((n, statistics.median(values) / n))
    for engine in points:
        points[engine].sort()
    return points


def height_sentence(runs):
    """The store's index height at each size and its lookup time per level, in words."""
    per = []
    for n, ns in growth_points(runs).get("store", []):
        h = [find(r, "height:store:store/lookup/%d" % n) for r in runs]
        h = [v for v in h if v]
        if h:
            height = int(statistics.median(h))
            per.append("%s records, height %d, %s per lookup" % ("{:,}".format(n), height, fmt_time(ns)))
    if not per:
        return ""
    return ("The store's index height at each size: " + "; ".join(per) + ". A lookup reads one index "
            "block per level and two data blocks (the key object and the record), so its work follows "
            "the height alone; where the height stays the same, the time still rises as the blocks "
            "held outgrow the processor's caches.")


def growth_svg(points):
    width, height, left, right, top, bottom = 640, 400, 70, 130, 30, 50
    xs = [n for p in points.values() for n, _ in p]
    ys = [t for p in points.values() for _, t in p]
    if not xs:
        return None
    x0, x1 = math.log10(min(xs)) - 0.1, math.log10(max(xs)) + 0.1
    y0, y1 = math.floor(math.log10(min(ys))), math.ceil(math.log10(max(ys)))
    if y1 == y0:
        y1 += 1

    def px(n):
        return left + (math.log10(n) - x0) / (x1 - x0) * (width - left - right)

    def py(t):
        return height - bottom - (math.log10(t) - y0) / (y1 - y0) * (height - top - bottom)

    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" font-family="sans-serif" '
           'font-size="12">' % (width, height),
           '<rect width="100%" height="100%" fill="white"/>',
           '<text x="%d" y="18" font-size="14">Random lookup: time per lookup against records held</text>' % left]
    for e in range(int(y0), int(y1) + 1):
        y = py(10 ** e)
        out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#ddd"/>' % (left, y, width - right, y))
        out.append('<text x="%d" y="%.1f" text-anchor="end">%s</text>' % (left - 6, y + 4, fmt_time(10 ** e)))
    for n in sorted(set(xs)):
        x = px(n)
        out.append('<line x1="%.1f" y1="%d" x2="%.1f" y2="%d" stroke="#ddd"/>' % (x, top, x, height - bottom))
        out.append('<text x="%.1f" y="%d" text-anchor="middle">%s</text>' % (
            x, height - bottom + 16, "%dk" % (n // 1000) if n >= 1000 else str(n)))
    out.append('<text x="%d" y="%d" text-anchor="middle">records</text>' % (
        (left + width - right) // 2, height - 12))
    for i, (engine, colour) in enumerate(ENGINES):
        p = points.get(engine)
        if not p:
            continue
        path = " ".join("%s%.1f,%.1f" % ("M" if j == 0 else "L", px(n), py(t)) for j, (n, t) in enumerate(p))
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="2"/>' % (path, colour))
        for n, t in p:
            out.append('<circle cx="%.1f" cy="%.1f" r="3" fill="%s"/>' % (px(n), py(t), colour))
        ly = top + 20 + 18 * i
        out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="2"/>' % (
            width - right + 14, ly, width - right + 34, ly, colour))
        out.append('<text x="%d" y="%d">%s</text>' % (width - right + 40, ly + 4, engine))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--out", default=None)
    parser.add_argument("--large", action="store_true", help="also the store's largest sizes (slow)")
    args = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = args.out or os.path.join(root, "docs", "benchmarks.md")
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    bench_dir = os.path.join(args.build, "bench")
    programs = sorted(os.path.join(bench_dir, p) for p in os.listdir(bench_dir)
                      if p.startswith("bench_") and os.access(os.path.join(bench_dir, p), os.X_OK)
                      and os.path.isfile(os.path.join(bench_dir, p)))
    if not programs:
        sys.exit("no benchmark programs in " + bench_dir)
    runs = [{} for _ in range(args.runs)]
    for program in programs:
        for i in range(args.runs):
            print("%s, run %d of %d" % (os.path.basename(program), i + 1, args.runs), flush=True)
            runs[i].update(run_program(program, args.large))

    lines = ["# Benchmarks", "",
             "Made by `./tolmo bench` (tools/benchreport.py): every benchmark program run %d time(s), each "
             "run a process of its own. A ratio is our time divided by the peer's time in the same run "
             "(below 1 we are faster); min, median and max are over the runs. What each side does is "
             "said in the opening comment of its bench/bench_*.cpp." % args.runs, "",
             "- Machine: " + machine(),
             "- Date: " + datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC"),
             "- Commit: " + commit(root), "",
             "## Ratios", "",
             "| comparison | min | median | max | goal |", "|---|---|---|---|---|"]
    for label, ours, peer, goal in RATIOS:
        ratios = [find(r, ours) / find(r, peer) for r in runs
                  if find(r, ours) is not None and find(r, peer)]
        goal_text = "≤ %.2g" % goal if goal else ""
        if ratios:
            lo, med, hi = spread(ratios)
            lines.append("| %s | %.2f | %.2f | %.2f | %s |" % (label, lo, med, hi, goal_text))
        else:
            lines.append("| %s | not measured | | | %s |" % (label, goal_text))
    lines += ["", "## Every time measured", "",
              "| benchmark | min | median | max |", "|---|---|---|---|"]
    names = sorted(set().union(*runs))
    for name in (n for n in names if not n.startswith(("memory:", "height:"))):
        values = [r[name] for r in runs if name in r]
        lo, med, hi = spread(values)
        lines.append("| %s | %s | %s | %s |" % (name, fmt_time(lo), fmt_time(med), fmt_time(hi)))
    memory = [n for n in names if n.startswith("memory:")]
    if memory:
        lines += ["", "## Memory", "",
                  "Bytes held (bench/bench_memory.cpp): the demo program's peak resident size, and the "
                  "heap in use per GUI variable, per dialog template and per open window.", "",
                  "| figure | min | median | max |", "|---|---|---|---|"]
        for name in memory:
            lo, med, hi = spread([r[name] for r in runs if name in r])
            lines.append("| %s | %s | %s | %s |" % (name[len("memory:memory/"):].split("/")[0], fmt_bytes(lo), fmt_bytes(med),
                                                     fmt_bytes(hi)))
    svg = growth_svg(growth_points(runs))
    if svg:
        chart = os.path.join(os.path.dirname(out), "benchmarks-growth.svg")
        with open(chart, "w") as f:
            f.write(svg)
        lines += ["", "## Cost growth", "",
                  "Time per random lookup against the number of records held (medians; both axes "
                  "logarithmic). A B-tree's lookup grows with its height, one block read per level.", "",
                  "![lookup time per record count](benchmarks-growth.svg)"]
        heights = height_sentence(runs)
        if heights:
            lines += ["", heights]
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote " + out)


if __name__ == "__main__":
    main()
