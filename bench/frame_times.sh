#!/usr/bin/env bash
# Frame times in a window under Xvfb, read from the game's own log
# (BRISQUEL_FRAME_TIMES): how long after exec the first frame is shown, then
# the worst frame and the 99th percentile of the frames after it, for the
# start (a first start opens the face room), and through whole levels played by their solutions at the
# game's pace, their win zoom and the dialog after it, at 1280x720 and
# 1920x1080. The goals: a first frame within 0.3 s, no frame over 20 ms.
# Each line also gives the mean time of a frame and of its two parts the log
# notes, drawing the scene and showing it (with a batching renderer the
# drawing itself is done while showing), and for the start the moments the
# log marks (window made, platform installed, first scene loaded, first draw).
#
#   bench/frame_times.sh [path/to/brisquel] [levels...]     (default: build/release, levels 2 30)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/release/app/brisquel}"
shift || true
if [[ $# -gt 0 ]]; then levels=("$@"); else levels=(2 30); fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

run() {  # size label args...
  local size="$1" label="$2"
  shift 2
  local log="$work/frames.txt"
  rm -rf "$work/data" "$log"
  BRISQUEL_FRAME_TIMES="$log" xvfb-run -a -s "-screen 0 1920x1080x24" \
    "$game" --windowed --size "$size" --data-dir "$work/data" "$@" >/dev/null 2>&1 || true
  if [[ ! -f "$log" ]]; then
    printf '%-10s %-22s no frame log\n' "$size" "$label"
    return
  fi
  awk -v size="$size" -v label="$label" '
    $1 == "first_ms" { first = $2 } $1 == "frames" { n = $2 } $1 == "worst_ms" { worst = $2 }
    $1 == "p99_ms" { p99 = $2 } $1 == "start_ms" { marks = marks sprintf(" %s %s", $2, $3) }
    $1 == "frame_ms" { body = 1; next }
    body { f += $1; d += $2; p += $3; if ($1 > 20) over++ }
    END { printf "%-10s %-22s first %7.1f ms  frames %5d  worst %6.1f ms  p99 %5.1f ms  over 20 ms: %d  mean %.1f (draw %.1f, show %.1f)\n",
                 size, label, first, n, worst, p99, over + 0, f / (n ? n : 1), d / (n ? n : 1), p / (n ? n : 1)
          if (label ~ /^start/) printf "%-10s %-22s start:%s\n", size, "", marks }' "$log"
}

for size in 1280x720 1920x1080; do
  run "$size" "start: face room, 3 s" --seconds 3
  for level in "${levels[@]}"; do
    run "$size" "level $level + win" --replay "$root/assets/Resources/Prefabs/Levels/Level_$level.solution.json" --seconds 3
  done
done
