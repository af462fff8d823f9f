#!/usr/bin/env bash
# Drives treeshell on a real terminal, inside tmux: the prompt, typing a
# command, and, where it was built with libedit ("edit"), moving left to
# insert a character and recalling the previous line with the up arrow; an
# error that leaves the session going; Ctrl-D, which ends it with status 0.
# Usage: terminal_test.sh TREESHELL edit|plain
# Exits 77 (skipped) when tmux is missing.
set -euo pipefail
treeshell=$1
mode=$2
if ! command -v tmux >/dev/null 2>&1; then
    echo "tmux is not installed: skipped"
    exit 77
fi

work=$(mktemp -d)
socket="$work/tmux.socket"  # a private server, whatever else runs tmux here
tmx() { tmux -S "$socket" "$@"; }
cleanup() {
    tmx kill-server >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

screen() { tmx capture-pane -p -J -S - -t test; }

fail() {
    echo "FAILED: $1"
    echo "---- the terminal:"
    screen || true
    exit 1
}

# Waits until the terminal shows `count` (default 1) lines that are
# exactly `line`.
wait_for_line() {
    local line=$1 count=${2:-1} deadline=$((SECONDS + 20))
    while ((SECONDS < deadline)); do
        if [ "$(screen | grep -cxF -- "$line" || true)" -ge "$count" ]; then
            return 0
        fi
        sleep 0.05
    done
    fail "no $count line(s) \"$line\""
}

# The status file appears once treeshell has ended.
tmx -f /dev/null new-session -d -s test -x 100 -y 50 \
    "TERM=screen '$treeshell'; echo \$? >'$work/status.tmp'; mv '$work/status.tmp' '$work/status'"

wait_for_line "treeshell> "
if [ "$mode" = edit ]; then
    # Type "append Hllo", go back three places and insert the missing "a".
    tmx send-keys -t test -l "append Hllo"
    tmx send-keys -t test Left Left Left
    tmx send-keys -t test -l "a"
    tmx send-keys -t test Enter
else
    tmx send-keys -t test -l "append Hallo"
    tmx send-keys -t test Enter
fi
wait_for_line "treeshell> append Hallo"
wait_for_line "|--Hallo"

tmx send-keys -t test -l "append Berok"
tmx send-keys -t test Enter
wait_for_line "    |--Berok"

tmx send-keys -t test -l "ord Berok"
tmx send-keys -t test Enter
wait_for_line "2"

if [ "$mode" = edit ]; then
    # The up arrow brings back "ord Berok"; run it again.
    tmx send-keys -t test Up
    wait_for_line "treeshell> ord Berok" 2
    tmx send-keys -t test Enter
    wait_for_line "2" 2
fi

tmx send-keys -t test -l "apend Lotrix"
tmx send-keys -t test Enter
wait_for_line "treeshell: unknown command 'apend'; did you mean 'append'?"
tmx send-keys -t test -l "card"
tmx send-keys -t test Enter
wait_for_line "treeshell> card"

tmx send-keys -t test C-d
deadline=$((SECONDS + 20))
while [ ! -f "$work/status" ]; do
    ((SECONDS < deadline)) || fail "treeshell did not end after Ctrl-D"
    sleep 0.05
done
status=$(cat "$work/status")
[ "$status" = 0 ] || fail "exit status $status after Ctrl-D, not 0"
echo "terminal session passed ($mode)"
