#!/usr/bin/env bash
# Another package installation holds one of the package manager's locks for a few seconds: dpkg's, the download
# folder's or the package lists'. apt-get through the given command waits for it and then succeeds, where a
# plain apt-get stops at once with the lock error. The commands change nothing: coreutils is installed already
# (and not upgraded), and "clean" only empties the download cache.
set -uo pipefail
apt_get=$1
[ "$(id -u)" -eq 0 ] || { echo "skipped: the package manager's locks need root"; exit 77; }
command -v python3 >/dev/null || { echo "skipped: python3 holds the locks"; exit 77; }

hold_seconds=6
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
failed=0

# Holds the lock as apt and dpkg take it (an fcntl lock on the file) for hold_seconds.
hold() {
    python3 -c '
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o640)
fcntl.lockf(fd, fcntl.LOCK_EX)
print("held", flush=True)
time.sleep(float(sys.argv[2]))
' "$1" "$hold_seconds" >"$work/held" &
    for _ in $(seq 100); do
        [ -s "$work/held" ] && return 0
        sleep 0.1
    done
    echo "could not take $1" >&2
    exit 1
}

for step in "/var/lib/dpkg/lock-frontend install -y -qq --no-upgrade coreutils" \
            "/var/cache/apt/archives/lock install -y -qq --no-upgrade coreutils" \
            "/var/lib/apt/lists/lock clean"; do
    read -r lock args <<<"$step"
    rm -f "$work/held"
    hold "$lock"
    start=$SECONDS
    # shellcheck disable=SC2086
    if ! "$apt_get" $args >"$work/out" 2>&1; then
        echo "FAILED while $lock was held: apt-get $args" >&2
        cat "$work/out" >&2
        failed=1
    elif [ $((SECONDS - start)) -lt $((hold_seconds - 2)) ]; then
        echo "FAILED: apt-get $args went on after $((SECONDS - start)) s while $lock was held" >&2
        failed=1
    else
        echo "waited $((SECONDS - start)) s for $lock: apt-get $args"
    fi
    wait
done
exit $failed
