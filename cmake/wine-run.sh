#!/usr/bin/env bash
# Runs a Windows program under a headless 64-bit Wine with a prefix of its own.
#
#   wine-run.sh PREFIX_DIR program.exe [args...]
#   wine-run.sh --stop PREFIX_DIR     ends the prefix's server and programs
#
# CMake uses this as the cross-compiling emulator, so ctest runs the Windows
# tests through it. The exit code is the program's.
#
# Wine's server and its background services (services.exe, winedevice, ...)
# inherit the output handles of whichever process starts them. Started by a
# test, they would hold ctest's output pipe open after the test exits. So the
# first call starts a persistent wineserver and boots the prefix with output
# to /dev/null, and every later call reuses them.
set -euo pipefail

if [[ $# -lt 2 ]]; then
    echo "usage: $0 PREFIX_DIR program.exe [args...] | $0 --stop PREFIX_DIR" >&2
    exit 2
fi

wine_bin=/usr/lib/wine

# Wine wants an absolute prefix.
if [[ "$1" == --stop ]]; then
    [[ -d "$2" ]] && WINEPREFIX="$(realpath "$2")" "$wine_bin/wineserver" --kill 2>/dev/null || true
    exit 0
fi

prefix="$(realpath -m "$1")"
shift

export WINEPREFIX="$prefix"
export WINEARCH=win64
export WINEDEBUG=-all
# No Mono or Gecko install prompts while booting the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Headless: never open windows on whatever display the caller has.
unset DISPLAY WAYLAND_DISPLAY

mkdir -p "$prefix"
server_pid_file="$prefix/.wineserver.pid"

server_is_running() {
    local pid
    pid=$(cat "$server_pid_file" 2>/dev/null) || return 1
    [[ -n "$pid" && "$(cat "/proc/$pid/comm" 2>/dev/null)" == wineserver* ]] &&
        [[ "$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null)" != Z ]]
}

start_server_and_services() {
    setsid "$wine_bin/wineserver" --foreground --persistent \
        </dev/null >/dev/null 2>&1 9>&- &
    local pid=$!
    echo "$pid" >"$server_pid_file"
    # Boot only once the server listens; otherwise wineboot would start a
    # second, short-lived server of its own.
    for _ in $(seq 100); do
        [[ -S "/proc/$pid/cwd/socket" ]] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    "$wine_bin/wine64" wineboot --init </dev/null >/dev/null 2>&1 9>&-

    # Wine closes the desktop, and its explorer.exe, a second after the last
    # program leaves it, and the next program starts them again with its own
    # output handles. A program that waits forever on an empty pipe keeps the
    # desktop open; it ends with the server.
    local keeper_pipe="$prefix/.keeper-pipe"
    [[ -p "$keeper_pipe" ]] || mkfifo "$keeper_pipe"
    setsid "$wine_bin/wine64" cmd.exe /c "set /p keep=" \
        <>"$keeper_pipe" >/dev/null 2>&1 9>&- &
}

# Parallel tests share the prefix: only one of them may boot it.
exec 9>"$prefix.lock"
flock 9
server_is_running || start_server_and_services
flock --unlock 9
exec 9>&-

# On a busy machine Wine now and then fails to start a program: it exits with status 1 and
# prints nothing. Every program run here prints on standard output once it runs, so a failure
# with nothing printed is a start that failed, and the program is started again.
copy="$(mktemp)"
trap 'rm -f "$copy"' EXIT
attempts=3
for attempt in $(seq "$attempts"); do
    status=0
    "$wine_bin/wine64" "$@" | tee "$copy" || status=${PIPESTATUS[0]}
    [[ $status -ne 0 && ! -s "$copy" && $attempt -lt $attempts ]] || break
    echo "$(basename "$0"): $1 printed nothing and exited with status $status; starting it again" >&2
done
exit "$status"
