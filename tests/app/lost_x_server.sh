#!/bin/sh
# The X server goes away while the window runs: the game ends with code 1 and a line of its own, not
# Xlib's. Usage: lost_x_server.sh GAME SCRATCH_FOLDER
game=$1
scratch=$2
mkdir -p "$scratch"
command -v Xvfb >/dev/null || { echo "SKIPPED: no Xvfb"; exit 0; }
# The server picks a free display and names it on descriptor 3.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
server=$!
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { kill $server; echo "Xvfb did not start"; exit 1; }
DISPLAY=:$(cat "$scratch/display") SDL_AUDIODRIVER=dummy "$game" --no-ads --settings "$scratch/settings.json" \
    2>"$scratch/stderr" &
pid=$!
# Once the window draws, the server is stopped under it. A busy machine can take seconds to get there,
# so the window is waited for (xwininfo) rather than a fixed time, then given a second to draw.
display=:$(cat "$scratch/display")
if command -v xwininfo >/dev/null; then
    for _ in $(seq 200); do
        DISPLAY=$display xwininfo -root -children 2>/dev/null | grep -q '"Alleycraft"' && break
        sleep 0.1
    done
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
