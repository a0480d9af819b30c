# Three radios written at once, each simulator pacing its line at 9600 baud:
# every radio holds the image, and the three take less than 1.2 times as long
# as one.
. "$(dirname "$0")/cli_lib.sh"
cli_init "$@"

"$SIM" --help 2>/dev/null | grep -q -- '--baud' || { echo "SKIP $CLI_NAME: radiosim has no --baud"; exit 77; }

cli_run 0 image --type P "$DATA/fleet-p.dat" --out "$ROOT/expected.img"
for r in one r1 r2 r3; do cli_sim "$r" --radio P --baud 9600; done

now_ms() { echo $(($(date +%s%N) / 1000000)); }

start=$(now_ms)
cli_run 0 write --type P --port "$ROOT/one" "$DATA/fleet-p.dat"
single=$(($(now_ms) - start))

start=$(now_ms)
cli_run 0 write --type P --port "$ROOT/r1" --port "$ROOT/r2" --port "$ROOT/r3" "$DATA/fleet-p.dat"
three=$(($(now_ms) - start))

for r in one r1 r2 r3; do
  cmp -s "$ROOT/expected.img" "$ROOT/$r.img" || cli_fail "radio $r does not hold the image"
done
for r in r1 r2 r3; do cli_has "$ROOT/out" "$ROOT/$r: OK"; done
echo "one radio: ${single} ms, three at once: ${three} ms"
[ $((three * 10)) -lt $((single * 12)) ] || cli_fail "three radios took ${three} ms, one ${single} ms"
cli_pass
