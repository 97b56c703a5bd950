#!/usr/bin/env bash
# Every shipped solution replayed headless, one process per level in
# sequence: the wall time of the whole run, the slowest level and the peak
# resident memory of any level. Goals: under 30 s for all 72, under 120 MiB.
#
#   bench/replays.sh [path/to/brisquel [game options...]]     (default: build/release)
#
# Options after the program go to every run: "--screenshot shot.png" keeps the
# level's own engine and saves its last frame (the only frame then drawn).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/release/app/brisquel}"
shift || true
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
failed=0
start=$(date +%s.%N)
for n in $(seq 1 72); do
  file="$root/assets/Resources/Prefabs/Levels/Level_$n.solution.json"
  [[ -f "$file" ]] || continue
  rm -rf "$work/data"
  if ! /usr/bin/time -f "$n %e %M" -a -o "$work/times" "$game" --headless --data-dir "$work/data" --replay "$file" "$@" \
      >/dev/null 2>&1; then
    echo "level $n: not won with its stars"
    failed=$((failed + 1))
  fi
done
end=$(date +%s.%N)
awk -v total="$(echo "$end - $start" | bc)" -v failed="$failed" '
  { n++; if ($2 > slow) { slow = $2; slowLevel = $1 } if ($3 > peak) { peak = $3; peakLevel = $1 } }
  END { printf "%d replays in %.1f s (%d not won); slowest level %d: %.2f s; peak RSS %.1f MiB (level %d)\n",
               n, total, failed, slowLevel, slow, peak / 1024, peakLevel }' "$work/times"
