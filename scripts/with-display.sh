#!/usr/bin/env bash
# Runs a command on a display of its own: a virtual X server (Xvfb) with a small window manager
# (evilwm), both stopped when the command ends. JUCE 7.0.5 opens real top-level windows only where
# a window manager runs; each run gets its own server, so runs side by side never share a pointer
# or a window manager.
#
#   scripts/with-display.sh command [args...]     exits with the command's status
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 command [args...]" >&2
    exit 2
fi

display_file=$(mktemp)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -f "$display_file"
}
trap cleanup EXIT

# The server picks a free display number and writes it to descriptor 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 200); do
    [[ -s "$display_file" ]] && break
    kill -0 "${pids[0]}" 2>/dev/null || { echo "$0: Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done
export DISPLAY=":$(head -n1 "$display_file")"

# The server has no font but its built-in "fixed", and evilwm stops without a font.
evilwm -fn fixed -snap 0 >/dev/null 2>&1 &
pids+=($!)
# evilwm announces nothing on the root window; it manages windows within moments of starting.
sleep 0.3
kill -0 "${pids[1]}" 2>/dev/null || { echo "$0: evilwm did not start" >&2; exit 1; }

status=0
"$@" || status=$?
exit "$status"
