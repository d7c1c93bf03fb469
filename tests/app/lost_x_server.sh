#!/bin/sh
# The X server goes away while the window runs: the game ends with code 1 and a line of its own, not
# Xlib's. Usage: lost_x_server.sh GAME SCRATCH_FOLDER
game=$1
scratch=$2
mkdir -p "$scratch"
command -v Xvfb >/dev/null || { echo "SKIPPED: no Xvfb"; exit 0; }
# A display named by an earlier run is gone first: the server's file is only emptied once it has
# started in the background, and the wait below could read the old server's number before that.
rm -f "$scratch/display"
# The server picks a free display and names it on descriptor 3.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
server=$!
# A machine under a heavy load (other builds, other tests) can take many seconds over each step: the
# waits below end as soon as their step is done, and only a step that never ends fails the test.
for _ in $(seq 600); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { kill $server; echo "Xvfb did not start in a minute"; exit 1; }
DISPLAY=:$(cat "$scratch/display") SDL_AUDIODRIVER=dummy "$game" --no-ads --settings "$scratch/settings.json" \
    2>"$scratch/stderr" &
pid=$!
# Once the window draws, the server is stopped under it. The window is waited for (xwininfo) rather
# than a fixed time, for as long as the game runs (at most three minutes: at a load over 100 it has
# taken over 20 s to open), then given a second to draw.
display=:$(cat "$scratch/display")
if command -v xwininfo >/dev/null; then
    opened=no
    for _ in $(seq 1800); do
        if DISPLAY=$display xwininfo -root -children 2>/dev/null | grep -q '"Alleycraft"'; then
            opened=yes
            break
        fi
        kill -0 $pid 2>/dev/null || break
        sleep 0.1
    done
    if [ $opened = no ]; then
        kill $pid $server 2>/dev/null
        echo "the window never opened; said: $(cat "$scratch/stderr")"
        exit 1
    fi
    sleep 1
else
    sleep 3
fi
kill -9 $server
status=0
wait $pid || status=$?
said=$(cat "$scratch/stderr")
echo "exit code $status; said: $said"
[ $status -eq 1 ] || exit 1
echo "$said" | grep -q "alleycraft: the connection to the X server of display :[0-9]* was lost" || exit 1
echo "$said" | grep -q "X connection to" && exit 1
exit 0
