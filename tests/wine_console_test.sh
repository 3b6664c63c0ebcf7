#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The exchange-menu authors
# SPDX-License-Identifier: MIT
#
# The Windows executable at a console, as a person at one uses it: started
# under Wine in a terminal (one of tmux's), so that Wine gives it a real
# console rather than pipes. Keys are typed with send-keys and the screen is
# read back with capture-pane; every wait has a time limit, and the terminal
# is torn down however the test ends.
#
# Wine's console runs these keys as a Windows console does, but it does not
# turn Ctrl-Z then Enter into the end of input the way a Windows console
# does; that part stays covered by the piped session table (CtrlZEndsInput).
#
#   wine_console_test.sh TMUX WINE PROGRAM.exe
# with WINEPREFIX set, and Wine's server already running with its streams
# away from any pipe that somebody waits on.
set -euo pipefail
tmux_program=$1 wine=$2 program=$3

work=$(mktemp -d)
tmux() { command "$tmux_program" -S "$work/socket" -f "$work/tmux.conf" "$@"; }
cleanup() {
    tmux kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# The pane stays when the program ends, so that its end can be seen.
echo 'set-option -g remain-on-exit on' >"$work/tmux.conf"

screen() { tmux capture-pane -p -t menu; }
# On failure the lines scrolled off the top are shown too: when the pane
# dies, tmux scrolls the screen to write its note at the bottom, and a one-line
# message from Wine would otherwise be lost.
fail() {
    printf 'FAIL: %s\n--- the screen:\n%s\n---\n' "$1" "$(tmux capture-pane -p -S - -t menu 2>&1)"
    exit 1
}

# The console draws the texts' trailing spaces as blank cells, which a screen
# does not tell from empty ones: capture-pane leaves the lines' trailing
# blanks off, and the blank rows below go too. The piped session table checks
# the bytes exactly.
menu_and_prompt='=======================
1. Print help
2. Print exchange stats
3. Make an Offer
4. Make a bid
5. Print wallet
6. Continue
=======================
 Type in 1-6:'

pane_dead() { [ "$(tmux display-message -p -t menu '#{pane_dead}')" = 1 ]; }

# Waits up to $2 seconds for the screen to read $1, from its top.
wait_for_screen() {
    local expected=$1 deadline=$((SECONDS + $2))
    while [ "$(screen)" != "$expected" ]; do
        pane_dead && fail "the program ended before the screen read as expected"
        [ $SECONDS -lt $deadline ] || fail "the screen did not read as expected within $2 s"
        sleep 0.1
    done
}

# Given as separate words, the command is started directly rather than through
# a shell: tmux's shell is the user's login shell when SHELL is unset, which
# for a user such as nobody is nologin.
tmux new-session -d -s menu -x 100 -y 50 "$wine" "$program"

# A warm Wine server shows the menu within a few seconds.
expected=$menu_and_prompt
wait_for_screen "$expected" 30

# The first keys at a console start Wine's desktop, which takes a moment
# more than later keys do. In a prefix whose services had not settled it took
# ten seconds and more, hence the fixtures' care; a new prefix still costs
# about ten seconds now and then (3 runs in 31), well inside this wait.
tmux send-keys -t menu 2 Enter
expected+="
2
 You choose: 2
Market looks good
$menu_and_prompt"
wait_for_screen "$expected" 30

tmux send-keys -t menu sell Enter
expected+="
sell
 You choose: 0
Wrong choice. Choose 1-6
$menu_and_prompt"
wait_for_screen "$expected" 10

# It waits at the prompt: still running, and the screen as it was.
sleep 1
pane_dead && fail "the program ended instead of waiting at the prompt"
wait_for_screen "$expected" 1

# Ended from outside, as the task manager would. Wine's taskkill has failed
# at once now and then while the program sat at its prompt (once in the
# gate; not again in 82 runs by hand), so a failed taskkill is tried again
# until the program has ended or the time is up, and what it said last is
# shown if the program never ends.
said=
deadline=$((SECONDS + 20))
until pane_dead; do
    [ $SECONDS -lt $deadline ] ||
        fail "the program was still running 20 s after the first taskkill, which last said: $said"
    said=$(timeout 10 "$wine" taskkill /f /im "$(basename "$program")" </dev/null 2>&1) &&
        break
    sleep 0.5
done
deadline=$((SECONDS + 10))
until pane_dead; do
    [ $SECONDS -lt $deadline ] || fail "the program was still running 10 s after taskkill ended it"
    sleep 0.1
done
echo "the menu ran at Wine's console: option 2, then letters, then ended from outside"
