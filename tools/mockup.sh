#!/bin/sh
# Composes play frames from the files in data/ the way the game places them
# (1 world unit = 8 px, window 800 x 600 showing x -50..50, y 0..75), so the
# pictures can be judged together: backdrop, stump, chain, bull with its legs
# and the banner texts.
#
# usage: tools/mockup.sh [OUTDIR]      (default /tmp; writes stampedo-mockup-*.png)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
data=$here/../data
img=$data/images
font=$data/fonts/handwriting.ttf
out=${1:-/tmp}
IM=/usr/bin/convert      # the real ImageMagick; another "convert" may be on PATH

# World point -> "-geometry" offset from the window centre (gravity center).
at() { awk -v x="$1" -v y="$2" 'BEGIN { printf "%+d%+d", x * 8, (37.5 - y) * 8 }'; }

# sprite FILE W H X Y ANGLE: a unit square scaled to W x H world units, turned
# ANGLE degrees counter-clockwise, centred at world (X, Y).
sprite() {
  awk -v w="$2" -v h="$3" -v a="$6" 'BEGIN { printf "%d %d %s\n", w * 8, h * 8, -a }' |
  { read -r pw ph rot
    printf '%s\n' '(' "$1" -filter Triangle -resize "${pw}x${ph}!" -background none \
      -rotate "$rot" ')' -geometry "$(at "$4" "$5")" -composite; }
}

# bull X Y FRAME FACING_LEFT ROPED SWING: the four legs behind, then the body,
# all turned 180 degrees about the centre when roped.
bull() {
  x=$1 y=$2 frame=$3 left=$4 roped=$5 swing=$6
  turn=0; [ "$roped" = 1 ] && turn=180
  sign=1; [ "$left" = 1 ] && sign=-1
  body=$img/bull$frame.png; [ "$left" = 1 ] && body=$img/bull${frame}r.png
  for leg in "-10 $swing" "-8.5 -$swing" "-3 $swing" "-1.5 -$swing"; do
    # shellcheck disable=SC2086   # "offset angle" split into two words
    set -- $leg
    awk -v x="$x" -v y="$y" -v o="$1" -v s="$sign" -v t="$turn" -v a="$2" 'BEGIN {
      r = t * atan2(0, -1) / 180; ox = o * s; oy = -6
      printf "%s %s %s\n", x + ox * cos(r) - oy * sin(r), y + ox * sin(r) + oy * cos(r), a + t }' |
    { read -r lx ly la; sprite "$img/bullLeg.png" 10 10 "$lx" "$ly" "$la"; }
  done
  sprite "$body" 30 15 "$x" "$y" "$turn"
}

# chain X1 Y1 X2 Y2: links every 2 units from end 2 towards end 1 along the
# dominant axis, all at the rope's angle, as the game lays them.
chain() {
  awk -v x1="$1" -v y1="$2" -v x2="$3" -v y2="$4" 'BEGIN {
    dx = x1 - x2; dy = y1 - y2; a = atan2(dy, dx) * 180 / atan2(0, -1)
    if (a > 90) a -= 180; if (a < -90) a += 180
    ax = (dx < 0 ? -dx : dx); ay = (dy < 0 ? -dy : dy)
    if (ay < ax) { s = (dx > 0) ? 2 : -2; u = x2
      do { printf "%s %s %s\n", u, y2 + (u - x2) * dy / dx, a; u += s } while ((s > 0) ? u < x1 : u > x1) }
    else { s = (dy > 0) ? 2 : -2; v = y2
      do { printf "%s %s %s\n", x2 + (v - y2) * dx / dy, v, a; v += s } while ((s > 0) ? v < y1 : v > y1) } }' |
  while read -r lx ly la; do sprite "$img/chainlink.png" 3.5 2 "$lx" "$ly" "$la"; done
}

# text X Y WORDS: black lettering, baseline at world (X, Y). The game sets
# 72 pt at 96 dpi (a 96 px em) scaled by 0.25 into world units of 8 px: a
# 192 px em on screen.
text() {
  awk -v x="$1" -v y="$2" 'BEGIN { printf "%+d%+d\n", (x + 50) * 8, (75 - y) * 8 }' |
  { read -r pos; printf '%s\n' +gravity -font "$font" -pointsize 192 -fill black \
      -annotate "$pos" "$3" -gravity center; }
}

render() {   # render NAME BACKDROP; ImageMagick arguments on stdin, one a line
  name=$1 backdrop=$2
  args=$(cat)
  (IFS='
'; set -f
  # shellcheck disable=SC2086   # one argument per line, split on newlines only
  # The backdrop is stretched over the whole window, as the game draws it.
  $IM "$backdrop" -filter Triangle -resize '800x600!' -gravity center $args "$out/stampedo-mockup-$name.png")
  echo "$out/stampedo-mockup-$name.png"
}

# Level complete: the roped bull upside down on the chain, "level 2" shown.
{ chain 18 40 $((-5 - 3)) 22   # stump (18, 40) to roped bull's hold (x - 3, y + 2)
  sprite "$img/stump2.png" 8 8 18 40 0
  bull -5 20 3 0 1 14
  text -35 30 "level 2"
} | render level "$img/background.png"

# Playing: the bull dashes left, the chain tied to the stump follows the pointer.
{ chain -30 50 6 27
  sprite "$img/stump4.png" 8 8 -30 50 0
  bull 22 18 5 1 0 -8
} | render play "$img/background2.png"

# Game over: the texts over an empty field with the stump and chain left behind.
{ chain 10 45 30 30
  sprite "$img/stump1.png" 8 8 10 45 0
  text -35 35 "game over"
  text -35 10 "3 roped"
} | render over "$img/background.png"
