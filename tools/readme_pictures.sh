#!/usr/bin/env bash
# Makes the README's pictures again from the examples and ISCAS-85 netlists
# of the tree, with the programs of build/:
#   docs/pictures/counter4-gtkwave.png   GTKWave showing the waveform dump of
#                                        examples/counter4 (under Xvfb)
#   docs/pictures/c880-coverage.svg      the fault coverage curve of c880:
#                                        1 000 random vectors, and the test
#                                        set of `cktfunc -A` where it exists
# Installs Xvfb, GTKWave, ImageMagick and gnuplot with apt-get when missing.
#   tools/readme_pictures.sh [--build DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/build
[ "${1:-}" = "--build" ] && bin=$(cd "$2" && pwd)
out=$root/docs/pictures
mkdir -p "$out"

need=()
command -v xvfb-run >/dev/null || need+=(xvfb)
command -v gtkwave >/dev/null || need+=(gtkwave)
command -v import >/dev/null && import -version 2>/dev/null | grep -q ImageMagick || need+=(imagemagick)
command -v gnuplot >/dev/null || need+=(gnuplot-nox)
if [ ${#need[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}" >/dev/null
fi
for tool in cktfunc bench2ckt; do
    [ -x "$bin/$tool" ] || { echo "readme_pictures: $bin/$tool is missing: build the project first" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The waveform: the counter example's dump, every port shown, zoomed to fit.
cp "$root/examples/counter4.ckt" "$root/examples/counter4.vec" "$work/"
(
    cd "$work"
    "$bin/cktfunc" counter4.ckt 2> compile.log || { cat compile.log >&2; exit 1; }
    ./counter4 --vcd counter4.vcd < counter4.vec > /dev/null
    cat > show.tcl <<'TCL'
gtkwave::addSignalsFromList [list counter4.clk counter4.clr counter4.ld counter4.up counter4.d counter4.q counter4.full]
gtkwave::/Time/Zoom/Zoom_Best_Fit
TCL
    cat > shot.sh <<'SHOT'
gtkwave -S show.tcl counter4.vcd > gtkwave.log 2>&1 &
viewer=$!
# GTKWave draws within a second or two; give a loaded machine more.
sleep 8
import -window root screen.png
kill $viewer
SHOT
    xvfb-run -a -s "-screen 0 1000x330x24" bash shot.sh
)
cp "$work/screen.png" "$out/counter4-gtkwave.png"
echo "readme_pictures: wrote $out/counter4-gtkwave.png"

# The coverage curve of c880.
(
    cd "$work"
    "$bin/bench2ckt" "$root/bench/iscas85/c880.bench" > c880.ckt
    inputs=$(grep -c '^INPUT' "$root/bench/iscas85/c880.bench")
    python3 "$root/bench/event_vectors.py" "$inputs" 1000 random > random.vec
    "$bin/cktfunc" -F c880.ckt 2> compile.log || { cat compile.log >&2; exit 1; }
    ./c880 < random.vec > random.rep
    curves=(--vectors 1000 random.rep)
    # The test generator's set, where this build has one (`cktfunc -A`).
    mkdir generated
    if (cd generated && cp ../c880.ckt . && "$bin/cktfunc" -A c880.ckt > ../generated.rep 2> ../generate.log) &&
        [ -s generated/c880.vec ]; then
        curves+=(--vectors "$(grep -cv '^[*]' generated/c880.vec)" generated.rep)
    fi
    python3 "$root/tools/coverage_curve.py" -o "$out/c880-coverage.svg" --log \
        --title "c880: 1 000 random vectors against the generated test set" "${curves[@]}"
)
echo "readme_pictures: wrote $out/c880-coverage.svg"
