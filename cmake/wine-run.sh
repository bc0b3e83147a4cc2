#!/usr/bin/env bash
# Runs a Windows program under a 64-bit Wine with a prefix of its own.
#
#   wine-run.sh [--display] PREFIX_DIR program.exe [args...]
#   wine-run.sh --stop PREFIX_DIR     ends the prefix's server and programs (and its display)
#
# CMake uses this as the cross-compiling emulator, so ctest runs the Windows
# tests through it. The exit code is the program's; after a crash, which Wine
# reports with a line that starts "wine: Unhandled", it may be 0.
#
# Wine is headless unless the prefix was booted with --display: then the
# prefix has a display of its own (scripts/with-display.sh: a virtual X server
# with a window manager), which lives as long as the prefix's server, and its
# programs open real windows there. A prefix keeps the mode it was booted in:
# a headless one keeps Wine's null display driver (cmake/wine-headless.reg).
#
# Wine's server and its background services (services.exe, winedevice, ...)
# inherit the output handles of whichever process starts them. Started by a
# test, they would hold ctest's output pipe open after the test exits. So the
# first call starts a persistent wineserver and boots the prefix with output
# to /dev/null, and every later call reuses them.
set -euo pipefail

usage() {
    echo "usage: $0 [--display] PREFIX_DIR program.exe [args...] | $0 --stop PREFIX_DIR" >&2
    exit 2
}
[[ $# -ge 2 ]] || usage

wine_bin=/usr/lib/wine
with_display="$(dirname "$(realpath "$0")")/../scripts/with-display.sh"
headless_settings="$(dirname "$(realpath "$0")")/wine-headless.reg"

# Whether a process runs (a zombie has ended), and whether it runs the display script.
is_running() {
    local state
    state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) && [[ -n "$state" && "$state" != Z ]]
}
is_display() {
    [[ -n "$1" ]] && is_running "$1" && grep -qs with-display "/proc/$1/cmdline"
}

# Wine wants an absolute prefix.
if [[ "$1" == --stop ]]; then
    [[ -d "$2" ]] || exit 0
    prefix="$(realpath "$2")"
    WINEPREFIX="$prefix" "$wine_bin/wineserver" --kill 2>/dev/null || true
    # The display goes with the server: wait until it has gone.
    display_pid=$(cat "$prefix/.display.pid" 2>/dev/null) || exit 0
    for _ in $(seq 200); do
        is_display "$display_pid" || { rm -f "$prefix/.display.pid"; exit 0; }
        sleep 0.05
    done
    echo "$0: the display of $prefix did not stop" >&2
    exit 1
fi

with_a_display=no
if [[ "$1" == --display ]]; then
    with_a_display=yes
    shift
    [[ $# -ge 2 ]] || usage
fi

prefix="$(realpath -m "$1")"
shift

export WINEPREFIX="$prefix"
export WINEARCH=win64
export WINEDEBUG=-all
# No Mono or Gecko install prompts while booting the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Never open windows on whatever display the caller has.
unset DISPLAY WAYLAND_DISPLAY

mkdir -p "$prefix"
server_pid_file="$prefix/.wineserver.pid"
display_file="$prefix/.display"

server_is_running() {
    local pid
    pid=$(cat "$server_pid_file" 2>/dev/null) || return 1
    [[ -n "$pid" && "$(cat "/proc/$pid/comm" 2>/dev/null)" == wineserver* ]] && is_running "$pid"
}

# Sets a new prefix up once with cmake/wine-headless.reg. The settings take effect with the next
# server, so the prefix is booted, set up and left again by a server of its own.
configure_headless_prefix() {
    local configured="$prefix/.headless-configured"
    [[ -f "$configured" ]] && return
    "$wine_bin/wine64" regedit /S "Z:$headless_settings" </dev/null >/dev/null 2>&1 9>&-
    "$wine_bin/wineserver" --wait
    touch "$configured"
}

start_server_and_services() {
    rm -f "$server_pid_file" "$display_file"
    if [[ $with_a_display == yes ]]; then
        # The server runs as the display's command, so the display stops when the server does.
        # It writes where it runs and its process (the server's, after exec) first.
        setsid "$with_display" /bin/sh -c 'echo "$DISPLAY" >"$1"; echo $$ >"$2"; exec "$3" --foreground --persistent' \
            sh "$display_file" "$server_pid_file" "$wine_bin/wineserver" </dev/null >/dev/null 2>&1 9>&- &
        echo $! >"$prefix/.display.pid"
    else
        configure_headless_prefix
        setsid "$wine_bin/wineserver" --foreground --persistent \
            </dev/null >/dev/null 2>&1 9>&- &
        echo $! >"$server_pid_file"
    fi
    local starter=$! pid=""
    # Boot only once the server listens; otherwise wineboot would start a
    # second, short-lived server of its own.
    for _ in $(seq 400); do
        pid=$(cat "$server_pid_file" 2>/dev/null) || true
        [[ -n "$pid" && -S "/proc/$pid/cwd/socket" ]] && break
        is_running "$starter" || break
        sleep 0.05
    done
    server_is_running || { echo "$0: the Wine server of $prefix did not start" >&2; exit 1; }
    use_the_prefixs_display
    "$wine_bin/wine64" wineboot --init </dev/null >/dev/null 2>&1 9>&-
    # A program that crashes prints Wine's crash report and ends, rather than wait for a click in
    # Wine's crash dialog on a display that nobody watches.
    "$wine_bin/wine64" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        </dev/null >/dev/null 2>&1 9>&-

    # Wine closes the desktop, and its explorer.exe, a second after the last
    # program leaves it, and the next program starts them again with its own
    # output handles. A program that waits forever on an empty pipe keeps the
    # desktop open; it ends with the server.
    local keeper_pipe="$prefix/.keeper-pipe"
    [[ -p "$keeper_pipe" ]] || mkfifo "$keeper_pipe"
    setsid "$wine_bin/wine64" cmd.exe /c "set /p keep=" \
        <>"$keeper_pipe" >/dev/null 2>&1 9>&- &
}

use_the_prefixs_display() {
    if [[ -f "$display_file" ]]; then
        DISPLAY="$(cat "$display_file")"
        export DISPLAY
    fi
}

# Parallel tests share the prefix: only one of them may boot it.
exec 9>"$prefix.lock"
flock 9
if server_is_running; then use_the_prefixs_display; else start_server_and_services; fi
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

# Said in the output too, for tests that judge a run by its output (tests/CMakeLists.txt).
[[ $status -eq 0 ]] || echo "$(basename "$0"): $1 failed with exit status $status" >&2
exit "$status"
