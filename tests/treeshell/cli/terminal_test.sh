#!/usr/bin/env bash
# Drives treeshell on a real terminal, inside tmux: the prompt, typing a
# command, and, where it was built with libedit ("edit"), moving left to
# insert a character and recalling the previous line with the up arrow; an
# empty line; the note for a name that is there already; an error that
# leaves the session going; Ctrl-C, which drops a half-typed line, shows
# "^C" after it and keeps the tree, also under a parent that ignores
# SIGINT; Ctrl-D, which ends the session with status 0 and leaves the
# shell's next output on a line of its own.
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

screen() { tmx capture-pane -p -J -S - -t "$session"; }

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

# Starts a session in a new tmux window: "$1" is a shell command line that
# runs "$treeshell"; the status file appears once it has ended, after the
# line "ended" that shows where the next output of the shell starts.
sessions=0
session=""
start_session() {
    rm -f "$work/status"
    # A new session each time, the earlier ones left as they are: killing
    # the last session ends the server, and a command that reaches it while
    # it is ending fails.
    sessions=$((sessions + 1))
    session="test$sessions"
    tmx -f /dev/null new-session -d -s "$session" -x 100 -y 50 \
        "$1; echo \$? >'$work/status.tmp'; echo ended; mv '$work/status.tmp' '$work/status'; sleep 60"
}

# Types `text` and Enter.
type_line() {
    tmx send-keys -t "$session" -l "$1"
    tmx send-keys -t "$session" Enter
}

# Ends the session with Ctrl-D and checks its status and the newline
# written for the shell's prompt.
end_with_ctrl_d() {
    tmx send-keys -t "$session" C-d
    local deadline=$((SECONDS + 20))
    while [ ! -f "$work/status" ]; do
        ((SECONDS < deadline)) || fail "treeshell did not end after Ctrl-D"
        sleep 0.05
    done
    local status
    status=$(cat "$work/status")
    [ "$status" = 0 ] || fail "exit status $status after Ctrl-D, not 0"
    wait_for_line "ended"
}

# Ctrl-C after "append Zor": the line is dropped, the next one runs, and
# the tree still holds the one name appended before.
check_ctrl_c() {
    type_line "append Hallo"
    wait_for_line "|--Hallo"
    # Ctrl-C only once the next prompt is there: while a command runs it
    # still ends the program.
    wait_for_line "treeshell> "
    tmx send-keys -t "$session" -l "append Zor"
    wait_for_line "treeshell> append Zor"
    tmx send-keys -t "$session" C-c
    # "^C" after the dropped line, as shells show it, and the prompt again
    # on a line of its own.
    wait_for_line "treeshell> append Zor^C"
    wait_for_line "treeshell> "
    type_line "card"
    wait_for_line "treeshell> card"
    wait_for_line "1"
    if screen | grep -q -- "|--Zor"; then
        fail "the dropped line was run"
    fi
}

start_session "TERM=screen '$treeshell'"
wait_for_line "treeshell> "
if [ "$mode" = edit ]; then
    # Type "append Hllo", go back three places and insert the missing "a".
    tmx send-keys -t "$session" -l "append Hllo"
    tmx send-keys -t "$session" Left Left Left
    tmx send-keys -t "$session" -l "a"
    tmx send-keys -t "$session" Enter
else
    type_line "append Hallo"
fi
wait_for_line "treeshell> append Hallo"
wait_for_line "|--Hallo"

# An empty line runs nothing: the next prompt follows at once.
tmx send-keys -t "$session" Enter
wait_for_line "treeshell> " 2

# A name that is there already gets a note at the prompt.
type_line "append hallo"
wait_for_line "note: 'hallo' is already in the tree as 'Hallo'"

type_line "append Berok"
wait_for_line "    |--Berok"

type_line "ord Berok"
wait_for_line "2"

if [ "$mode" = edit ]; then
    # The up arrow brings back "ord Berok"; run it again.
    tmx send-keys -t "$session" Up
    wait_for_line "treeshell> ord Berok" 2
    tmx send-keys -t "$session" Enter
    wait_for_line "2" 2
fi

type_line "apend Lotrix"
wait_for_line "treeshell: unknown command 'apend'; did you mean 'append'?"
type_line "card"
wait_for_line "treeshell> card"
wait_for_line "2"
end_with_ctrl_d

start_session "TERM=screen '$treeshell'"
wait_for_line "treeshell> "
check_ctrl_c
end_with_ctrl_d

# A parent that ignores SIGINT passes that on; at the prompt Ctrl-C still
# only drops the line.
start_session "trap '' INT; TERM=screen '$treeshell'"
wait_for_line "treeshell> "
check_ctrl_c
end_with_ctrl_d

# ---- The screen line by line; a read error of the terminal ---------------

# Checks that the lines given follow one another on the terminal, nothing
# between them, from the last line that is exactly the first of them.
check_lines_follow() {
    local expected actual
    expected=$(printf '%s\n' "$@")
    actual=$(screen | tac | grep -m 1 -xF -B $(($# - 1)) -- "$1" | tac)
    [ "$actual" = "$expected" ] || fail "not the lines, one after the other: $(printf '"%s" ' "$@")"
}

# Waits until the session has ended and checks its status.
wait_for_status() {
    local expected=$1 deadline=$((SECONDS + 20))
    while [ ! -f "$work/status" ]; do
        ((SECONDS < deadline)) || fail "treeshell did not end"
        sleep 0.05
    done
    [ "$(cat "$work/status")" = "$expected" ] || fail "exit status $(cat "$work/status"), not $expected"
}

# A typed line is followed by its output at once, and the output by the
# next prompt: no blank line between them.
start_session "TERM=screen '$treeshell'"
wait_for_line "treeshell> "
type_line "append Hallo"
wait_for_line "    |--NULL" 2
wait_for_line "treeshell> "
check_lines_follow "treeshell> append Hallo" "|--Hallo" "    |--NULL" "    |--NULL" "treeshell> "
type_line "card"
wait_for_line "1"
wait_for_line "treeshell> "
check_lines_follow "treeshell> card" "1" "treeshell> "
end_with_ctrl_d

# A background job that ignores SIGTTIN gets EIO when it reads the
# terminal: a read error, reported, that ends the session with status 1.
if [ "$mode" = edit ]; then
    read_error="treeshell: cannot read the terminal"
else
    read_error="treeshell: read error: Input/output error"
fi
start_session "bash -c 'set -m; trap \"\" TTIN TTOU; TERM=screen \"\$0\" & wait \$!' '$treeshell'"
wait_for_status 1
wait_for_line "treeshell> $read_error"
echo "terminal session passed ($mode)"
