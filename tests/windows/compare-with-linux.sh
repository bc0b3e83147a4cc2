#!/usr/bin/env bash
# Loads the Windows module in the Windows test host (under Wine) and the Linux module in the
# Linux test host, and checks that they agree:
#   - the same identity and parameter list;
#   - renders of the same input with the same settings within 0.5 dB RMS per channel (the
#     diffusers are seeded randomly, so renders are never bit-identical);
#   - a state saved by either module restores the same parameters in the other.
#
#   compare-with-linux.sh LINUX_BUILD_DIR WINDOWS_HOST WINDOWS_MODULE EMULATOR...
#
# WINDOWS_MODULE is the DLL inside the bundle, of either edition: it is compared with the Linux
# module of the same name. EMULATOR is the command that runs a Windows program here. Prints one
# line per check and "N passed, N failed" last.
set -uo pipefail

if [[ $# -lt 4 ]]; then
    echo "usage: $0 LINUX_BUILD_DIR WINDOWS_HOST WINDOWS_MODULE EMULATOR..." >&2
    exit 2
fi

linux_build="$1"
windows_host="$2"
windows_module="$3"
shift 3
emulator=("$@")
tolerance_db=0.5

find_one() { # folder, find arguments...
    local folder="$1"
    shift
    find "$folder" "$@" -print -quit
}

edition="$(basename "$windows_module" .vst3)"
linux_host="$(find_one "$linux_build" -path '*sorvane-testhost_artefacts/*' -name sorvane-testhost -type f)"
linux_module="$(find_one "$linux_build" -path "*${edition}_artefacts/*" -name "$edition.vst3" -type d)"

if [[ -z "$linux_host" || -z "$linux_module" ]]; then
    echo "no Linux test host or module in $linux_build: build it first" >&2
    exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Wine reaches this machine's files through drive Z:.
windows_path() { echo "Z:$1"; }

# Runs a test-host command on one platform; file options take Unix paths.
#   host linux|windows COMMAND [--option value]...
host() {
    local platform="$1" command="$2"
    shift 2
    local arguments=() option value
    while [[ $# -gt 0 ]]; do
        option="$1" value="$2"
        shift 2
        if [[ "$platform" == windows && "$option" =~ ^--(out|in|state-in|state-out)$ ]]; then
            value="$(windows_path "$value")"
        fi
        arguments+=("$option" "$value")
    done

    local status=0
    if [[ "$platform" == linux ]]; then
        "$linux_host" "$command" "$linux_module" "${arguments[@]}" || status=$?
    else
        "${emulator[@]}" "$windows_host" "$command" "$(windows_path "$windows_module")" "${arguments[@]}" || status=$?
    fi

    # The host runs in a pipeline whose status nobody sees: it leaves a note that fails the check
    # (a host that crashed after printing all a check compares would otherwise pass it).
    if [[ $status -ne 0 ]]; then
        echo "the $platform test host ($command) exited with status $status" >&2
        touch "$work/host-failed"
    fi
    return $status
}

passed=0
failed=0
report() { # name, status (0 = passed), details
    if [[ "$2" -eq 0 && ! -e "$work/host-failed" ]]; then
        passed=$((passed + 1))
        echo "PASS $1"
    else
        failed=$((failed + 1))
        echo "FAIL $1"
    fi
    [[ -z "$3" ]] || echo "$3" | sed 's/^/    /'
    rm -f "$work/host-failed"
}

# The host's "key: value", "parameter ..." and "program ..." lines, with Windows line ends removed.
identity_and_parameters() { tr -d '\r' | grep -E '^(name|manufacturer|version|category|parameters?|program) '; }

check_same_identity() {
    local linux windows
    linux="$(host linux info | identity_and_parameters)"
    windows="$(host windows info | identity_and_parameters)"
    report "same identity and parameters" "$([[ -n "$linux" && "$linux" == "$windows" ]]; echo $?)" \
        "$(diff <(echo "$linux") <(echo "$windows"))"
}

# Per-channel RMS levels in dBFS, one a line.
rms_levels() { tr -d '\r' | sed -n 's/^channel [0-9]* rms dBFS: \([^ ]*\) .*/\1/p'; }

# True when both lists have the same number of levels, all audible, each pair within tolerance.
levels_agree() { # linux levels, windows levels
    paste <(echo "$1") <(echo "$2") | awk -v tolerance="$tolerance_db" '
        NF != 2 || $1 < -200 || $2 < -200 { bad = 1 }
        { difference = $1 - $2; if (difference < 0) difference = -difference }
        difference > tolerance { bad = 1 }
        END { exit bad || NR == 0 }'
}

check_render() { # name, render options...
    local name="$1"
    shift
    local linux windows
    linux="$(host linux render --out "$work/linux.wav" "$@" | rms_levels)"
    windows="$(host windows render --out "$work/windows.wav" "$@" | rms_levels)"
    report "render within ${tolerance_db} dB RMS: $name" "$(levels_agree "$linux" "$windows"; echo $?)" \
        "Linux RMS dBFS: $(echo $linux)  Windows RMS dBFS: $(echo $windows)"
}

check_state_exchange() { # from, to
    local from="$1" to="$2" saved restored
    saved="$(host "$from" info --set mix=0.75 $(choose Plate) --text predelayMs=100 \
        --state-out "$work/state-$from.bin" | identity_and_parameters)"
    restored="$(host "$to" info --state-in "$work/state-$from.bin" | identity_and_parameters)"
    report "state saved on $from restores on $to" "$([[ -n "$saved" && "$saved" == "$restored" ]]; echo $?)" \
        "$(diff <(echo "$saved") <(echo "$restored"))"
}

# The options that choose an algorithm by name, where the edition has an algorithm choice; the
# compact edition runs its Room whatever is asked.
has_algorithm_choice="$(host linux info | tr -d '\r' | grep -c $'^parameter [0-9]*\talgorithm\t')"
choose() { # algorithm name
    [[ "$has_algorithm_choice" -gt 0 ]] && echo "--text algorithm=$1"
}
chosen() { # algorithm name: its name and a comma, for a check's name, where it can be chosen
    [[ "$has_algorithm_choice" -gt 0 ]] && echo "$1, "
}

check_same_identity
# Noise, not tones or single impulses: the diffusers draw new random taps at every start, which
# moves a tone's level by several dB from run to run, on either platform.
check_render "noise, default settings" --signal noise --seconds 2
check_render "noise, $(chosen Plate)wet only" --signal noise --seconds 2 $(choose Plate) --set mix=1
check_render "noise, $(chosen Room)mono" --signal noise --seconds 2 --channels 1 $(choose Room)
check_state_exchange windows linux
check_state_exchange linux windows

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
