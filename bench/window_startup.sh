#!/usr/bin/env bash
# Start-up and memory of the game in a window, under Xvfb with Mesa's software rasteriser (llvmpipe,
# LP_NUM_THREADS=4), read from the run report of each run:
#   first frame  - seconds from the process's start to its first drawn frame, 1280x720, from launch
#                  (the loading scene), `first_frame_seconds`;
#   peak memory  - the largest resident set, MiB, autoplaying level 1 at 2340x1080 for SECONDS of game time,
#                  `peak_resident_mib`.
# Each figure is printed as the median of RUNS runs with its minimum and maximum. Given a second game binary,
# the two run in turn (A B A B ...) under the same load and each figure is printed side by side with the ratio.
#
#   bench/window_startup.sh [--runs N] [--seconds S] [GAME [OTHER_GAME]]
#   (GAME defaults to build/release/bin/street-cricket; `make bench` runs it)
set -euo pipefail

runs=5
seconds=20
while [[ $# -gt 0 ]]; do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        --seconds) seconds="$2"; shift 2 ;;
        -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) break ;;
    esac
done
here="$(cd "$(dirname "$0")/.." && pwd)"
games=("${1:-$here/build/release/bin/street-cricket}")
[[ $# -ge 2 ]] && games+=("$2")
for g in "${games[@]}"; do
    [[ -x "$g" ]] || { echo "window_startup: no game at $g (make build first)" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "window_startup: skipped, Xvfb is not installed"; exit 0; }

work="$(mktemp -d /tmp/window-startup.XXXXXX)"
display=""
cleanup() {
    [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# One X server for every run, big enough for both window sizes.
for n in $(seq 90 140); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 2340x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    sleep 0.5
    if kill -0 "$xvfb_pid" 2>/dev/null; then display=":$n"; break; fi
done
[[ -n "$display" ]] || { echo "window_startup: cannot start Xvfb" >&2; exit 1; }
export DISPLAY="$display" LP_NUM_THREADS=4

# field FILE NAME: a top-level number of a run report (empty when missing).
field() {
    python3 -c 'import json,sys; v=json.load(open(sys.argv[1])).get(sys.argv[2]); print("" if v is None else v)' "$1" "$2" \
        2>/dev/null || true
}

# run INDEX KIND: one run of game INDEX, appending its figure to $work/KIND.INDEX.
run() {
    local i="$1" kind="$2" report="$work/report.json"
    local data="$work/data-$i"
    rm -rf "$data" "$report"
    # Each game keeps its linked shader programs apart (the warm-up run fills them), as a player's install does.
    export XDG_CACHE_HOME="$work/cache-$i"
    if [[ "$kind" == first ]]; then
        "${games[$i]}" --width 1280 --height 720 --frames 3 --seed 1 --data-dir "$data" --report "$report" \
            >/dev/null 2>&1 || true
        field "$report" first_frame_seconds >>"$work/$kind.$i"
    else
        "${games[$i]}" --width 2340 --height 1080 --autoplay --level 1 --seconds "$seconds" --seed 1 \
            --data-dir "$data" --report "$report" >/dev/null 2>&1 || true
        field "$report" peak_resident_mib >>"$work/$kind.$i"
    fi
}

# Warm-up: the first start reads every file from disk.
for i in "${!games[@]}"; do run "$i" first; done
rm -f "$work"/first.*
for kind in first memory; do
    for r in $(seq "$runs"); do
        for i in "${!games[@]}"; do run "$i" "$kind"; done
    done
done

python3 - "$work" "${#games[@]}" "${games[@]}" <<'EOF'
import statistics, sys
work, count, games = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
rows = [("first", "first drawn frame, 1280x720 (s)", 0.4), ("memory", "peak resident memory, level 1 at 2340x1080 (MiB)", 150)]
for i, g in enumerate(games):
    print(f"game {'AB'[i]}: {g}")
for kind, title, goal in rows:
    figures = []
    for i in range(count):
        with open(f"{work}/{kind}.{i}") as f:
            figures.append([float(v) for v in f.read().split() if v])
    line = f"{title}:"
    for i, v in enumerate(figures):
        if not v:
            line += f"  {'AB'[i]} no figure"
            continue
        line += f"  {'AB'[i]} median {statistics.median(v):.3f} (min {min(v):.3f}, max {max(v):.3f}, {len(v)} runs)"
    if count == 2 and figures[0] and figures[1]:
        pairs = [a / b for a, b in zip(*figures) if b]
        line += f"  A/B {statistics.median(pairs):.2f}"
    print(line + f"  goal <= {goal}")
EOF
