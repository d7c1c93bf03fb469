#!/bin/sh
# The window carries the game's own icon for the task bar (_NET_WM_ICON, as window managers read it).
# Usage: window_icon.sh GAME SCRATCH_FOLDER
game=$1
scratch=$2
mkdir -p "$scratch"
for tool in Xvfb xwininfo xprop; do command -v $tool >/dev/null || { echo "SKIPPED: no $tool"; exit 0; }; done
# A display named by an earlier run is gone first: the server's file is only emptied once it has
# started in the background, and the wait below could read the old server's number before that.
rm -f "$scratch/display"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
server=$!
# A heavily loaded machine can take many seconds over each step: the waits end as soon as it is done.
for _ in $(seq 600); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { kill $server; echo "Xvfb did not start in a minute"; exit 1; }
display=:$(cat "$scratch/display")
DISPLAY=$display SDL_AUDIODRIVER=dummy "$game" --no-ads --window 320x180 --settings "$scratch/settings.json" \
    2>"$scratch/stderr" &
pid=$!
# A busy machine can take seconds to open the window (over 20 s at a load over 100), and the icon is
# set just after the window is made (a slow build can be asked in between): both are waited for as
# long as the game runs, up to three minutes, not a fixed time.
icon=""
for _ in $(seq 1800); do
    if DISPLAY=$display xwininfo -root -children 2>/dev/null | grep -q '"Alleycraft"'; then
        icon=$(DISPLAY=$display xprop -name Alleycraft _NET_WM_ICON 2>&1 | head -1)
        case "$icon" in *"Icon (64 x 64)"*) break ;; esac
    fi
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
kill $pid 2>/dev/null
wait $pid 2>/dev/null
kill $server
case "$icon" in
    *"Icon (64 x 64)"*) exit 0 ;;
esac
echo "the window has no icon of its own: xprop says: $icon"
cat "$scratch/stderr"
exit 1
