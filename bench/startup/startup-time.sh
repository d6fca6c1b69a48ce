#!/usr/bin/env bash
# Time from launching the configurator to its main window being mapped on the X server,
# measured from outside the process. Usage: bench/startup/startup-time.sh [BUILD_DIR] [RUNS]
# Runs under its own Xvfb display when none is given.
set -euo pipefail
build=${1:-build}
runs=${2:-5}
exe="$build/bin/tv19vort-config"
[ -x "$exe" ] || { echo "build first: $exe missing" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24 -maxclients 2048" "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A first run installs the configuration set; the measured runs start warm, as a user's would.
"$exe" -settingspath "$work/settings" -workpath "$work/work" -screenshot "$work/warm.png" >/dev/null 2>&1 || true
times=()
for i in $(seq "$runs"); do
  start=$(date +%s%N)
  "$exe" -settingspath "$work/settings" -workpath "$work/work" >/dev/null 2>&1 &
  pid=$!
  until xwininfo -name 'KORVAT-RV configurator' 2>/dev/null | grep -q 'IsViewable'; do
    sleep 0.005
  done
  end=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  times+=($(( (end - start) / 1000000 )))
  echo "run $i: ${times[-1]} ms"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
echo "median: $median ms"
